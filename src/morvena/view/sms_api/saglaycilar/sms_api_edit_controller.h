#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/sms_api/sms_api_entity.h"
#include "smsgonderici/saglayici_base.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <array>
#include <memory>
#include <vector>

// The stored account an editor opens in update mode; the editor copies the saved values into it.
struct GuvenSmsEditControllerArgument {
    std::shared_ptr<SmsApiEntity> smsApi;
};
struct VatanSmsEditControllerArgument {
    std::shared_ptr<SmsApiEntity> smsApi;
};

// What sets the two provider editors apart.
struct SmsApiEditSaglayici {
    int saglayiciType = 0;
    QString item;
    QString webSayfasiButonu;
    bool yardimVideosuVar = false;
};

// The account editor of one provider. Without its argument it adds accounts, several before it
// closes, and answers the list of added accounts; with it, it edits that account and answers
// whether it was updated.
class SmsApiEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    enum Alan { aciklama, gondericiAd, kullaniciAd, kullaniciSifre, kullaniciNo, alanSayisi };
    static constexpr int aciklamaEnFazla = 60;

    explicit SmsApiEditController(SmsApiEditSaglayici bilgi);

    const SmsApiEditSaglayici bilgi;
    bool kaydedildi = false;
    Gozlenebilir<bool> guncellemeModu{false};
    SmsApiEntity smsApi;
    Gozlenebilir<QString> baslik;
    std::unique_ptr<smsgonderici::SaglayiciBase> saglayici;
    std::array<Gozlenebilir<QString>, alanSayisi> alanlar;
    // Every field shows its message, not only the touched ones (after a refused save).
    Gozlenebilir<bool> hatalariGoster{false};
    // Raised when the form is emptied for the next account.
    Gozlenebilir<int> formNesli{0};
    std::shared_ptr<SmsApiEntity> gecilen;
    std::vector<SmsApiEntity> eklenenler;
    bool guncellendi = false;

    // A field's change, written at once into the account or the provider data.
    void setAlan(Alan alan, const QString& deger);
    // The message under a field; empty when it is fine.
    QString alanHatasi(Alan alan) const;
    static QString alanEtiketi(Alan alan);

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> apiBilgilendirmeDialog();
    bool _isGecerli();
    void onEkle();
    void onGuncelle();
    void onKaydet();
    // The close button and the back keys: asks first when a typed value is not saved.
    void onKapat();
    bool degisiklikVar() const override;
    QCoro::Task<void> webSayfasiniAc();
    // Whether this installation gives the provider's endpoint (else its accounts cannot send) and
    // its web site.
    bool isGonderebilir() const;
    bool isWebSayfasiVar() const;
    // The screen's result: the updated flag in update mode, else the added accounts.
    std::any sonuc() const;

protected:
    void onReady() override;
    void onClose() override;
    // The account of this editor's own argument record, or nothing.
    virtual std::shared_ptr<SmsApiEntity> argumandakiHesap() const = 0;
    virtual std::unique_ptr<smsgonderici::SaglayiciBase> yeniSaglayici() const = 0;

private:
    void formuSifirla();
    void ekrandanCik();
    void alanlariSakla();

    std::array<QString, alanSayisi> _saklananlar;
};

class GuvenSmsEditController : public SmsApiEditController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("GuvenSmsEditEkran");
    GuvenSmsEditController();

protected:
    std::shared_ptr<SmsApiEntity> argumandakiHesap() const override;
    std::unique_ptr<smsgonderici::SaglayiciBase> yeniSaglayici() const override;
};

class VatanSmsEditController : public SmsApiEditController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("VatanSmsEditEkran");
    VatanSmsEditController();

protected:
    std::shared_ptr<SmsApiEntity> argumandakiHesap() const override;
    std::unique_ptr<smsgonderici::SaglayiciBase> yeniSaglayici() const override;
};
