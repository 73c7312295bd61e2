#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/sinav/ogretici_edit.h"
#include "morvenamodel/model/deger_sinirlari.h"
#include "morvenamodel/model/okul/okul_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Edit mode with `sinav` (the caller's object, updated in place), clone mode with `klonlanacak`.
struct SinavEditControllerArgument {
    std::shared_ptr<SinavEntity> sinav;
    std::shared_ptr<SinavEntity> klonlanacak;
    bool isAcikUcluSinav = false;
};

// What the editor hands back through its close button, or after an update or a clone.
struct SinavEditSonuc {
    bool guncellendi = false;
    std::vector<SinavEntity> eklenenSinavlar;
    std::vector<SinavGrupEntity> eklenenSinavGruplari;
    std::vector<OptikFormEntity> eklenenOptikFormlar;
};

// The exam editor: adds exams one after another, clones one (with its keys and outcome links on
// request) or changes one and re-scores its papers. Open-ended exams take their question points
// and are given the open-ended form that holds their largest points.
class SinavEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavEditEkran");
    static constexpr int adEnFazla = DegerSinirlari::sinavAd;
    // The open-ended forms hold this many questions.
    static constexpr int64_t acikUcluEnFazlaSoru = 156;

    // What the editor needs of subsystems that are not its own.
    struct Baglantilar {
        // The optical-form list's single pick; nothing when none is picked.
        std::function<QCoro::Task<std::shared_ptr<OptikFormEntity>>()> formSec;
    };
    static Baglantilar& baglantilar();

    using Puanlar = std::map<int64_t, int64_t>;

    SinavEditController();

    const QString itemAd;
    Gozlenebilir<bool> isGuncelleme{false};
    Gozlenebilir<bool> isAcikUclu{false};
    // Raised after every change the view shows (texts, choices, lists).
    Gozlenebilir<int> degisim{0};
    // Raised when the rows are reset for the next exam: their messages go.
    Gozlenebilir<int> formSifirlama{0};
    // Raised after a save refused by the rows: every row shows its message.
    Gozlenebilir<int> dogrulamaGoster{0};

    SinavEntity sinav;
    std::shared_ptr<SinavEntity> duzenlenen;
    std::shared_ptr<SinavEntity> klonlanacak;
    SinavEditSonuc sonuc;
    bool veriDegisti = false;

    QString adMetni;
    QString soruMetni;
    QString tarihMetni;
    QString formAdi;

    OkulEntity secilenOkul;
    std::shared_ptr<OptikFormEntity> secilenForm;
    SinavGrupEntity secilenGrup;
    SinavGrupEntity grupYok;
    std::vector<OkulEntity> okullar;
    std::vector<std::shared_ptr<OptikFormEntity>> formlar;
    std::vector<SinavGrupEntity> gruplar;  // the no-group entry first

    OgreticiEdit ogretici;

    QCoro::Task<void> yuklendi();
    const OkulEntity* getOkulEntity(int64_t id) const;
    std::shared_ptr<OptikFormEntity> getOptikFormEntity(int64_t id) const;
    const SinavGrupEntity* getSinavGrupEntity(int64_t id) const;

    void onAdDegisti(const QString& metin);
    void onSoruSayisiDegisti(const QString& metin);
    void onOkulSecildi(int64_t id);
    void onGrupSecildi(int64_t id);
    void onDuzeltmeSecildi(int64_t deger);
    QCoro::Task<void> onOkulEkle();
    QCoro::Task<void> onSinavGrupEkle();
    QCoro::Task<void> onOptikFormSec();
    QCoro::Task<void> tarihGuncelle();

    // Which rows show.
    bool isFormSatiri() const { return !isAcikUclu(); }
    bool isSoruSatiri() const;
    bool isDuzeltmeSatiri() const { return !isAcikUclu(); }
    // The rows' messages; empty when fine.
    static QString adHatasi(const QString& metin);
    QString okulHatasi() const;
    QString formHatasi() const;
    QString soruHatasi() const;
    QString duzeltmeHatasi() const;

    bool _isGecerli();
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    QCoro::Task<void> kaydet();
    // Writes the exam's per-point entries and its open-ended form, replacing those of earlier saves.
    bool _setAcikUcluSinavCevapAnahtari(SinavEntity& hedef, const Puanlar& puanlar);
    // The close button and the back keys: asks first when the typed name or count is not saved.
    void onKapat();
    bool degisiklikVar() const override { return adMetni != _saklananAd || soruMetni != _saklananSoru; }
    QString baslik() const;

protected:
    void onReady() override;
    void onClose() override;

private:
    QCoro::Task<std::optional<Puanlar>> puanlariAl();
    void okullariOku();
    void gruplariOku();
    QCoro::Task<void> klonKopyala(int64_t yeniId);
    void bildir() { degisim.set(degisim() + 1); }
    void ekrandanCik();
    void metinleriSakla()
    {
        _saklananAd = adMetni;
        _saklananSoru = soruMetni;
    }

    QString _saklananAd;
    QString _saklananSoru;
};
