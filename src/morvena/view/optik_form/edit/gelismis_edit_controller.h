#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/optik_form/alan/form_gorsel_duzenleme_widget.h"
#include "morvena/view/optik_form/edit/gelismis_ogretici.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A stored form to change (a saved change is copied back into this very object) or, with the
// copy flag, to save as a new form.
struct GelismisEditControllerArgument {
    std::shared_ptr<OptikFormEntity> optikForm;
    bool isKopya = false;
};

// The advanced form editor: name, exam type, trial-exam kind, paper and orientation, fields and
// notices through their editors, placed by dragging. Every change lives in a working copy until
// the save. Without an argument (or for a clone) it adds forms and closing hands back those
// added; with a form it changes it and closing hands back whether it was saved.
class GelismisEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("GelismisEditEkran");
    static inline const QString denemeTuruEtiketi = QStringLiteral("Deneme Türü");

    GelismisEditController();

    GelismisOgretici ogretici;
    const QString itemAd;
    bool degisti = false;
    Gozlenebilir<bool> isGuncelleme{false};
    std::shared_ptr<OptikFormEntity> gelenForm;
    // The working copy; the placement editor holds it too and moves its records.
    std::shared_ptr<OptikFormEntity> form = std::make_shared<OptikFormEntity>();
    FormGorselAkis akis;
    Gozlenebilir<QString> ad{QString()};
    std::vector<OptikFormEntity> eklenenler;
    bool guncellendi = false;
    // Raised after every change the view shows.
    Gozlenebilir<int> degisim{0};
    // Raised after a save refused by the inputs: every input shows its message.
    Gozlenebilir<int> dogrulama{0};
    // Raised when the inputs are reset for the next form: the messages go.
    Gozlenebilir<int> formSifirlama{0};

    QCoro::Task<void> yuklendi();
    void onSinavTuruSecildi(int64_t deger);
    void onDenemeTuruSecildi(int64_t deger);
    void onKagitSecildi(int64_t deger);
    void onYonSecildi(int64_t deger);
    void onAdDegisti(const QString& metin) { ad.set(metin); }

    QCoro::Task<void> alanEkleDialog();
    QCoro::Task<void> onAlanEkleEkrani();
    QCoro::Task<void> onUyariEkleEkrani();
    QCoro::Task<void> alanItemDialog(OptikFormAlanEntity* alan);
    QCoro::Task<void> onAlanGuncelleEkrani(OptikFormAlanEntity* alan);
    QCoro::Task<void> onAlanSil(OptikFormAlanEntity* alan);
    QCoro::Task<void> uyariItemDialog(OptikFormUyariEntity* uyari);
    QCoro::Task<void> onUyariGuncelleEkrani(OptikFormUyariEntity* uyari);
    QCoro::Task<void> onUyariSil(OptikFormUyariEntity* uyari);

    // The trial-exam kind shows only in Turkish, for a trial exam.
    bool isDenemeTuruSatiri() const;
    QString adHatasi() const;
    QString sinavTuruHatasi() const;
    QString denemeTuruHatasi() const;
    QString kagitHatasi() const;
    QString yonHatasi() const;
    bool girdilerGecerli() const;

    QCoro::Task<bool> _isGecerli();
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    QCoro::Task<void> kaydet();
    // The close button and the back keys: asks first when the name or the working form (its
    // choices, fields, notices and their places) differs from what was loaded or saved last.
    void onKapat();
    bool degisiklikVar() const override { return formIzi() != _saklananIz; }
    std::any sonuc() const;
    QString baslik() const;
    // Sends the working form to the placement editor.
    void gonder() { akis.gonder(form); }

protected:
    void onReady() override;
    void onClose() override;

private:
    void bildir() { degisim.set(degisim() + 1); }
    // After a field or notice was removed.
    void silindi();
    // The typed name and the working form with its fields and notices, as one text.
    std::string formIzi() const;
    void ekrandanCik();

    std::string _saklananIz;
};
