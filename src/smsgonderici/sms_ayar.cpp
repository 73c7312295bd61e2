/*
 * Holds the provider settings in one object for the whole process, filled from DagitimAyar at the
 * first call of d(). Setters change it in place, and sifirla reads the deployment again over their
 * changes. Endpoints pass through tamAdres from both the deployment and the setter, so adres gives
 * the completed form; web sites are kept as given.
 */
#include "smsgonderici/sms_ayar.h"

#include "arayuz/io/servis/dagitim_ayar.h"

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
    // An empty address stays empty, since with a path added isKullanilabilir would take it for an
    // endpoint. A bare "/" after the host already counts as a path and is kept.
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
    // Brings the time-out back to 60000 ms, which no line below sets.
    x = {};
    x.guvenAdres = tamAdres(DagitimAyar::deger(dagitim::guvenSmsAdres));
    x.vatanAdres = tamAdres(DagitimAyar::deger(dagitim::vatanSmsAdres));
    x.guvenSite = DagitimAyar::deger(dagitim::guvenSmsSite);
    x.vatanSite = DagitimAyar::deger(dagitim::vatanSmsSite);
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

// Read at each call and not held in Degerler, so sifirla does not affect it.
QString SmsAyar::yardimVideosu() { return DagitimAyar::deger(dagitim::guvenSmsYardimVideosu); }

bool SmsAyar::isKullanilabilir(int saglayiciType) { return !adres(saglayiciType).isEmpty(); }

int SmsAyar::zamanAsimiMs() { return d().zamanAsimiMs; }
void SmsAyar::setZamanAsimiMs(int ms) { d().zamanAsimiMs = ms; }
void SmsAyar::sifirla() { ortamdanOku(d()); }

}
