#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/sms_api/ayar/sms_api_ayar.h"
#include "morvenamodel/model/sms_api/sms_api_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The SMS provider accounts of both providers in one list: search, sort, add by provider, edit,
// delete one or several, and the list's settings (group 52).
class SmsApiListeController : public ListeControllerBase<SmsApiEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SmsApiListeEkran");

    SmsApiListeController();

    const QString item;
    const QString baslik;
    SmsApiAyar ayar;
    // Raised whenever a setting changes, so the title follows.
    Gozlenebilir<int> ayarNesli{0};
    bool silindi = false;

    QCoro::Task<void> yuklendi() override;
    // Sorts by the settings and shows; without `liste` every stored account.
    QCoro::Task<void> sirala(std::optional<std::vector<SmsApiEntity>> liste = std::nullopt);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onEkleEkrani();
    // Asks for the provider and opens its editor in add mode; the accounts it added, in order.
    static QCoro::Task<std::vector<SmsApiEntity>> onSmsApiEkle();
    QCoro::Task<void> onItemTiklandi(Oge hesap);
    QCoro::Task<void> onItemUzunTiklandi(Oge hesap);
    QCoro::Task<void> itemDialog(Oge hesap);
    QCoro::Task<void> onGuncelleEkrani(Oge hesap);
    QCoro::Task<void> onSil(Oge hesap);
    QCoro::Task<void> onSilToplu(std::vector<Oge> hesaplar);
    QCoro::Task<void> ayarDialog();
    // The three controls of the settings sheet.
    void onKayitSayisiDegisti(int deger);
    QCoro::Task<void> onSiralamaDegisti(int deger);
    QCoro::Task<void> onSiralamaYonDegisti(int deger);

    // The selected count in selection mode, else the title with the shown count when set to show it.
    QString ekranBasligi() const;
    static QString saglayiciAdi(int64_t saglayiciType);

protected:
    void onClose() override;
};
