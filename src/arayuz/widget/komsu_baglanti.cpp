/*
 * Passes http and https addresses to the platform channel through a coroutine that webSayfasiniAc
 * does not await, so its caller learns nothing of the outcome.
 */
#include "arayuz/widget/komsu_baglanti.h"

#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace KomsuBaglanti {

namespace {
QCoro::Task<void> ac(QString adres)
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::url, "ac", {{"adres", adres.toStdString()}});
    co_await gorev;
}
}

// Only web addresses are handed to the opener.
void webSayfasiniAc(const QString& adres)
{
    const QUrl url(adres);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    ac(adres);
}

}
