/*
 * Keeps the remote host names in one static record and joins them into https addresses. The first
 * access fills the record, the font hosts from the environment with public defaults and the other
 * from DagitimAyar; setters then overwrite single fields.
 */
#include "arayuz/io/servis/uzak_host_ayar.h"

#include "arayuz/io/servis/dagitim_ayar.h"

#include <QtGlobal>

struct UzakHostAyar::Degerler {
    QString fontSunucu;
    QString fontSitesi;
    QString quilora;
};

UzakHostAyar::Degerler& UzakHostAyar::d()
{
    static Degerler deger = [] {
        Degerler x;
        // The default applies only when the variable is not set; one that is set but empty gives
        // an empty host.
        x.fontSunucu = qEnvironmentVariable("MORVENA_FONT_HOST", QStringLiteral("fonts.gstatic.com"));
        x.fontSitesi = qEnvironmentVariable("MORVENA_FONT_SITE", QStringLiteral("fonts.google.com"));
        x.quilora = DagitimAyar::deger(dagitim::quiloraHost);
        return x;
    }();
    return deger;
}

QString UzakHostAyar::fontSunucu() { return d().fontSunucu; }
void UzakHostAyar::setFontSunucu(const QString& host) { d().fontSunucu = host; }
QString UzakHostAyar::fontKatalogSitesi() { return d().fontSitesi; }
void UzakHostAyar::setFontKatalogSitesi(const QString& host) { d().fontSitesi = host; }

QString UzakHostAyar::quiloraKatilim() { return d().quilora; }
void UzakHostAyar::setQuiloraKatilim(const QString& host) { d().quilora = host; }

QString UzakHostAyar::httpsAdres(const QString& host, const QString& yol)
{
    // The parts are joined as they stand, so yol must bring its leading slash: host "h" and path
    // "a" would run together as "ha".
    return QStringLiteral("https://") + host + yol;
}
