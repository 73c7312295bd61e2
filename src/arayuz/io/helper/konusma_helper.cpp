/*
 * Speaks a text with two requests to the speech channel: "diller", on the first call, finds out
 * whether the engine has the wanted language, and "konus" sends the text. The outcome of the first
 * stays in g_dil, shared by the class's methods: unset means not yet known, an empty text means
 * known but without a match.
 */
#include "arayuz/io/helper/konusma_helper.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {
std::optional<QString> g_dil;

QString istenenDil()
{
    try {
        if (const auto l = GenelAyar::inst().locale())
            if (!l->languageCode().isEmpty())
                return l->languageCode();
    } catch (const std::exception&) {
    }
    return QStringLiteral("en");
}

// The engine reports locales as "tr_TR", "en_US"; a language is available when one begins with it.
QCoro::Task<QString> diliSec()
{
    const QString istenen = istenenDil();
    auto gorev = PlatformKanal::cagir(KanalAdlari::konusma, "diller");
    const KanalCevap c = co_await gorev;
    if (c.basarili) {
        const auto liste = c.json();
        if (liste.is_array())
            for (const auto& d : liste)
                if (d.is_string()) {
                    const QString ad = QString::fromStdString(d.get<std::string>());
                    // The separator keeps "en" from matching a longer code that begins alike. The
                    // bare code is returned, not the engine's "en_US".
                    if (ad == istenen || ad.startsWith(istenen + '_') || ad.startsWith(istenen + '-'))
                        co_return istenen;
                }
    }
    // A failed request, a reply that is no array and a list without the language all end here.
    co_return QString();
}
}

QCoro::Task<void> KonusmaHelper::seslendir(QString metin)
{
    try {
        if (!g_dil) {
            auto secim = diliSec();
            // Assigned only after the lookup has finished: if it throws, g_dil stays unset and the
            // next call asks again.
            g_dil = co_await secim;
        }
        nlohmann::ordered_json a = {{"metin", metin.toLower().toStdString()}};
        if (!g_dil->isEmpty())
            a["dil"] = g_dil->toStdString();
        auto gorev = PlatformKanal::cagir(KanalAdlari::konusma, "konus", a);
        const KanalCevap c = co_await gorev;
        if (!c.basarili)
            throw std::runtime_error(c.hata.isEmpty() ? "speech failed" : c.hata.toStdString());
    } catch (const std::exception& e) {
        Bildirim::hata(QString::fromStdString(e.what()));
        LogHelper::inst().ekle(QString::fromStdString(e.what()), QStringLiteral("KonusmaHelper->seslendir"));
    }
}

std::optional<QString> KonusmaHelper::secilenDil()
{
    return g_dil;
}

void KonusmaHelper::sifirla()
{
    g_dil.reset();
}
