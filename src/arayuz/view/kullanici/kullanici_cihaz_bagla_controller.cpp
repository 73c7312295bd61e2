/*
 * Takes a delivered code, decrypts it and asks the account service to open the web interface with
 * the plain text. On success the current screen gives way to the confirmation; otherwise isBusy
 * drops and the next code can be tried.
 */
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"

#include <QPointer>

QCoro::Task<void> KullaniciCihazBaglaController::qrOkundu(std::optional<QString> kod)
{
    // Nothing is awaited between this test and raising isBusy, so two codes on the UI thread
    // cannot both pass.
    if (isBusy() || !kod || kod->isEmpty())
        co_return;
    QPointer<KullaniciCihazBaglaController> ben(this);
    isBusy.set(true);
    QString duz;
    try {
        duz = Sifreleme::sifreCozAES(*kod);
    } catch (const std::exception& h) {
        // Not a code of ours: say so and scan on.
        ServisBildirim::log(QString::fromUtf8(h.what()), QStringLiteral("KullaniciCihazBaglaController->qrOkundu"));
        ServisBildirim::uyari(DilGenel::inst().itemGecersiz(QStringLiteral("QR")));
        isBusy.set(false);
        co_return;
    }
    auto t = KullaniciServis::inst().webArayuzunuAc(duz);
    const bool acildi = co_await t;
    // The screen may have been closed during the request; then neither the flag nor the navigation
    // is touched.
    if (!ben)
        co_return;
    isBusy.set(false);
    if (acildi)
        KullaniciRotalari::yerineAc(KullaniciRotalari::webArayuzuAcildi);
}
