#pragma once

#include "arayuz/core/ad_deger.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvena/view/cevap/cevap_widget.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kagit/kagit_edit_controller_argument.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CevapServis;

// The paper editor: walks the given papers one by one on working copies, re-scores the current
// paper on every change, validates and saves through the working set's one save.
class KagitEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static constexpr const char* rota = KagitEditControllerArgument::rota;

    KagitEditController();
    ~KagitEditController() override;

    std::shared_ptr<KagitServis> kagitServis;
    kagit::Ayar ayar;
    std::vector<KagitPtr> kagitlar;
    GozlenebilirListe<KagitPtr> kopyalar;
    int indis = 0;
    Gozlenebilir<KagitPtr> kagit;
    Gozlenebilir<bool> isKayitli{false};
    Gozlenebilir<QString> baslik;
    Gozlenebilir<bool> isIcerikEkrani{true};
    Gozlenebilir<SonucEntity> sonuc;
    GozlenebilirListe<CevapAnahtariKume> kumeler;
    Gozlenebilir<QString> numara;
    Gozlenebilir<QString> sinif;
    Gozlenebilir<QString> adSoyad;
    // True while a save runs: the save button and action are off.
    Gozlenebilir<bool> isKaydediliyor{false};
    bool isYeniIleDevamEt = true;
    bool isDataDegisti = false;
    bool isKaydedildi = false;
    // The input form's validation of the page on screen; none in image mode.
    std::function<bool()> formDogrula;

    CevapServis* cevapServis() const;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> setSiradakiKagit(int yeniIndis);
    QCoro::Task<void> _setCevaplar();
    QCoro::Task<void> onCevapTiklandi(CevapAnahtariKume kume, int secenekIndis);
    // A key typed on a row; a second option replaces the first unless the question's key holds several.
    QCoro::Task<void> onCevapKlavye(CevapAnahtariKume kume, CevapKlavyeIslem islem, int secenekIndis);
    QCoro::Task<void> onSayisalCevapDegisti(CevapAnahtariKume kume, QString metin);
    QCoro::Task<void> onDersDegisti(std::optional<AdDeger> item);
    QCoro::Task<void> onKitapcikDegisti(std::optional<AdDeger> item);
    void setEslesenOgrenci(const OgrenciEntity& ogrenci);
    bool _isGecerli();
    QCoro::Task<void> onKaydet();
    QCoro::Task<void> ayarDialog();
    // The settings sheet's choices: write the setting, then redraw the current paper.
    QCoro::Task<void> setCevapAnahtariniIsaretle(bool deger);
    QCoro::Task<void> setFormOnizlemeModu(bool deger);
    // The close button and the back keys: asks first when a paper has changes not saved.
    void onKapat();
    bool degisiklikVar() const override { return !_degisenler.empty(); }

    // The typed fields store into the current paper.
    void numaraDegisti(const QString& m);
    void sinifDegisti(const QString& m);
    void adSoyadDegisti(const QString& m);

    // Whether points are shown: not on a course-bound national-exam form.
    bool isPuanGoster() const;
    bool isSayisal() const;

signals:
    // Each event rebuilds the current page.
    void yenilendi(bool deger);

protected:
    void onReady() override;
    void onClose() override;

private:
    QCoro::Task<void> _degerlendir();
    KagitPtr _yeniKagit() const;
    void ekrandanCik();
    // The working copy on screen was changed by the user.
    void degisti();

    // Working copies changed since they were loaded or saved.
    std::set<const KagitEntity*> _degisenler;
};
