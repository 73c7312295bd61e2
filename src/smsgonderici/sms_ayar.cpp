#include "smsgonderici/sms_ayar.h"

#include <QUrl>
#include <QtGlobal>

namespace smsgonderici {

struct SmsAyar::Degerler {
    QString guvenAdres;
    QString vatanAdres;
    QString guvenSite;
    QString vatanSite;
    int zamanAsimiMs = 60000;
};

namespace {
QString tamAdres(const QString& adres)
{
    QUrl url(adres.trimmed());
    if (!url.isEmpty() && url.path().isEmpty())
        url.setPath(SmsAyar::yol);
    return url.toString();
}
}

SmsAyar::Degerler& SmsAyar::d()
{
    static Degerler deger = [] {
        Degerler x;
        ortamdanOku(x);
        return x;
    }();
    return deger;
}

void SmsAyar::ortamdanOku(Degerler& x)
{
    x = {};
    x.guvenAdres = tamAdres(qEnvironmentVariable("MORVENA_GUVEN_SMS_ADRES", QStringLiteral("https://panel.guvensms.com")));
    x.vatanAdres = tamAdres(qEnvironmentVariable("MORVENA_VATAN_SMS_ADRES", QStringLiteral("https://panel.vatansms.com")));
    x.guvenSite = qEnvironmentVariable("MORVENA_GUVEN_SMS_SITE", QStringLiteral("https://www.guvensms.com"));
    x.vatanSite = qEnvironmentVariable("MORVENA_VATAN_SMS_SITE", QStringLiteral("https://www.vatansms.com"));
}

QString SmsAyar::adres(int saglayiciType)
{
    switch (saglayiciType) {
    case 1: return d().guvenAdres;
    case 2: return d().vatanAdres;
    default: return {};
    }
}

void SmsAyar::setAdres(int saglayiciType, const QString& adres)
{
    if (saglayiciType == 1)
        d().guvenAdres = tamAdres(adres);
    else if (saglayiciType == 2)
        d().vatanAdres = tamAdres(adres);
}

QString SmsAyar::webSitesi(int saglayiciType)
{
    switch (saglayiciType) {
    case 1: return d().guvenSite;
    case 2: return d().vatanSite;
    default: return {};
    }
}

void SmsAyar::setWebSitesi(int saglayiciType, const QString& adres)
{
    if (saglayiciType == 1)
        d().guvenSite = adres;
    else if (saglayiciType == 2)
        d().vatanSite = adres;
}

QString SmsAyar::yardimVideosu()
{
    // A placeholder until the maker publishes the provider's guide.
    return QStringLiteral("https://www.youtube.com/watch?v=Zt4kS1mWq8E");
}

int SmsAyar::zamanAsimiMs() { return d().zamanAsimiMs; }
void SmsAyar::setZamanAsimiMs(int ms) { d().zamanAsimiMs = ms; }
void SmsAyar::sifirla() { ortamdanOku(d()); }

}
