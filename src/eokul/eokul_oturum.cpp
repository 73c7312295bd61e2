/*
 * Reads and writes the session text in the key-value store and holds the rules for what may go
 * into it. Every write passes isBaslikGuvenli, so an unfit text is replaced by the empty one and
 * never stored in part.
 */
#include "eokul/eokul_oturum.h"

#include "arayuz/io/servis/kullanici/oturum_deposu.h"

namespace eokul {

QCoro::Task<QString> EokulOturum::oku()
{
    auto t = OturumDeposu::inst().okuAnahtar(QLatin1String(anahtar));
    co_return co_await t;
}

QCoro::Task<bool> EokulOturum::yaz(QString metin)
{
    if (!isBaslikGuvenli(metin))
        metin.clear();
    auto t = OturumDeposu::inst().yazAnahtar(QLatin1String(anahtar), metin);
    co_return co_await t;
}

bool EokulOturum::isBaslikGuvenli(const QString& metin)
{
    // Line breaks fall below 0x20 and are refused. The empty text passes, so it can be written to
    // clear the session.
    for (const QChar c : metin)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

bool EokulOturum::isSessionIdGecerli(const QString& id)
{
    if (id.isEmpty() || id.size() > 128)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')))
            return false;
    }
    return true;
}

QString EokulOturum::ciftlerdenMetin(const QList<QPair<QString, QString>>& ciftler)
{
    QStringList parcalar;
    for (const auto& [ad, deger] : ciftler) {
        const auto bozar = [](const QString& s) { return !isBaslikGuvenli(s) || s.contains(u';') || s.contains(u','); };
        // One bad pair empties the whole result. A value may contain "=", a name may not: the
        // pairs a, 1 and b, 2=3 give "a=1,b=2=3".
        if (ad.isEmpty() || bozar(ad) || ad.contains(u'=') || bozar(deger))
            return {};
        parcalar << ad + u'=' + deger;
    }
    return parcalar.join(u',');
}

} // namespace eokul
