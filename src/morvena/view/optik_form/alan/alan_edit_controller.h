#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/optik_form/alan/sayisal_desen_data.h"
#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

// The form being edited and, to change one, a field of its list (overwritten in place on save);
// without a field the editor adds one.
struct AlanEditControllerArgument {
    std::shared_ptr<OptikFormEntity> form;
    OptikFormAlanEntity* alan = nullptr;
};

// The preview channel: a field to draw, or nothing to clear the picture.
class AlanOnizlemeKanal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void gonder(std::optional<OptikFormAlanEntity> alan) { emit alanGeldi(std::move(alan)); }
signals:
    void alanGeldi(std::optional<OptikFormAlanEntity> alan);
};

// The field editor: one field of a form from its kind, direction, course, pattern or numeric
// symbols, label, offsets and size. It stores nothing; it hands back the field list it added
// (add mode) or the overwritten source field (update mode).
class AlanEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("AlanEditEkran");
    static inline const QString dersEditRota = QStringLiteral("DersEditEkran");
    static inline const QString desenEditRota = QStringLiteral("DesenEditEkran");
    static constexpr int etiketEnFazla = 100;

    AlanEditController();

    Gozlenebilir<bool> isGuncelleme{false};
    OptikFormAlanEntity* kaynak = nullptr;
    std::shared_ptr<OptikFormEntity> form;
    Gozlenebilir<QString> baslik{QString()};
    OptikFormAlanEntity alan;
    // Raised when the working copy changed so that the rows' visibility may follow.
    Gozlenebilir<int> degisim{0};
    GozlenebilirListe<QString> desenler;
    GozlenebilirListe<DersEntity> dersler;
    SayisalDesenData sayisalDesen;
    Gozlenebilir<QString> etiketMetni{QString()};
    Gozlenebilir<QString> solMetni{QString()};
    Gozlenebilir<QString> ustMetni{QString()};
    Gozlenebilir<QString> blokMetni{QString()};
    Gozlenebilir<QString> veriMetni{QString()};
    Gozlenebilir<QString> ilkSoruMetni{QString()};
    Gozlenebilir<QString> uzunlukMetni{QString()};
    Gozlenebilir<int64_t> sinavTuru{0};
    AlanOnizlemeKanal onizleme;
    std::vector<OptikFormAlanEntity> eklenenler;
    bool guncellendi = false;
    // Raised after a save refused by the rows: every row shows its message.
    Gozlenebilir<int> dogrulama{0};

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> _setDersler();
    QCoro::Task<void> _setDesenler();
    void _setKontroller(const OptikFormAlanEntity& a);
    QCoro::Task<std::optional<QString>> getAlanAdi(std::optional<OptikFormAlanEntity> a, bool isSadeceAd = false) const;
    const DersEntity* getDersEntity(int64_t id) const;
    QCoro::Task<void> onDersEkle();
    QCoro::Task<void> onDesenEkle();

    // The inputs' changes.
    QCoro::Task<void> onTurSecildi(int64_t tur);
    void onYonSecildi(std::optional<int64_t> yon);
    void onDersSecildi(int64_t dersId);
    void onSayisalDegisti(bool acik);
    void onSembolDegisti(SayisalDesenData::Sembol sembol, bool acik);
    void onUzunlukDegisti(const QString& metin);
    void onEtiketGizleDegisti(bool gizli);
    void onEtiketDegisti(const QString& metin);
    void onDesenSecildi(const QString& desen);
    void onSolDegisti(const QString& metin) { solMetni.set(metin); }
    void onUstDegisti(const QString& metin) { ustMetni.set(metin); }
    void onBlokDegisti(const QString& metin);
    void onVeriDegisti(const QString& metin);
    void onIlkSoruDegisti(const QString& metin);
    void onBoslukDegisti(bool acik);
    void onSayisalDesenDegisti();

    // Which rows show.
    bool isDersBagli() const { return sinavTuru() == 2; }
    bool isCevap() const { return alan.m == 5; }
    bool isSayisal() const { return alan.s == 1; }
    bool isDersSatiri() const { return isCevap() && isDersBagli(); }
    bool isSayisalSatiri() const { return isCevap(); }
    bool isSembolSatiri() const { return isCevap() && isSayisal(); }
    bool isEtiketSatiri() const { return alan.l != 1; }
    bool isDesenSatiri() const { return !(isCevap() && isSayisal()); }
    bool isBlokSatiri() const { return isCevap(); }
    bool isVeriSatiri() const { return alan.m != 4; }
    bool isIlkSoruSatiri() const { return isCevap() && isDersBagli(); }
    bool isBoslukSatiri() const { return isCevap(); }

    // The rows' messages; empty when fine (hidden rows are always fine).
    QString turHatasi() const;
    QString yonHatasi() const;
    QString dersHatasi() const;
    QString etiketHatasi() const;
    QString desenHatasi() const;
    QString blokHatasi() const;
    QString veriHatasi() const;
    bool girdilerGecerli() const;

    void _kayitOncesiKontroller();
    bool _isGecerli();
    void onEkle();
    void onGuncelle();
    void kaydet();
    // The close button and the back keys: asks first when an input was changed and not taken.
    void onKapat();
    bool degisiklikVar() const override { return girdiler() != _saklananlar; }
    std::any sonuc() const;

    static QString yeniBaslik();

protected:
    void onReady() override;
    void onClose() override;

private:
    void bildir() { degisim.set(degisim() + 1); }
    void gonder() { onizleme.gonder(alan); }
    bool isAlanMevcut() const;
    // The working field and the typed texts, in a fixed order.
    QStringList girdiler() const;
    void ekrandanCik();

    QStringList _saklananlar;
};
