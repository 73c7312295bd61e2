/*
 * Fills the group list and passes a family chosen one screen deeper back to whoever opened this
 * screen. The result travels as the same std::any through both pops.
 */
#include "arayuz/widget/rapor/font/grup_controller.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/uzak_host_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/font/detay_controller.h"
#include "arayuz/widget/rapor/font/detay_ekran.h"

#include <QPointer>

namespace rapor_font {

void GrupController::yuklendi()
{
    const Fontlar fontlar;
    liste.ata(fontlar.grupListe());
}

QCoro::Task<void> GrupController::fontSec(Fontlar::Grup grup)
{
    // The screen may be closed and this controller destroyed while the coroutine is suspended, so
    // a guarded pointer is tested before anything else after the wait.
    QPointer<GrupController> ben(this);
    Navigasyon& nav = Navigasyon::instance();
    auto ekran = nav.pushBekle(QString::fromLatin1(DetayEkran::rota), DetayControllerArguments{std::move(grup)});
    const std::any sonuc = co_await ekran;
    if (!ben || !std::any_cast<Fontlar::Aile>(&sonuc))
        co_return;
    // Pop removes the current screen, so it may run only while this controller's own screen is the
    // current one.
    EkranBase* ust = nav.mevcut();
    if (!ust || ust->controller() != ben.data())
        co_return;
    BildirimKuyrugu::inst().temizle();
    nav.pop(sonuc);
}

QCoro::Task<bool> GrupController::onizleme()
{
    auto ac = InternetHelper::webSayfasiniAc(
        UzakHostAyar::httpsAdres(UzakHostAyar::fontKatalogSitesi(), QStringLiteral("/")));
    co_return co_await ac;
}

}
