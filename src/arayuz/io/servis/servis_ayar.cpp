/*
 * Keeps the service settings in one process-wide record that the static getters and setters share.
 * The record is filled from DagitimAyar at the first access through any of them, and later setters
 * overwrite it in place. The application kind and name can also come from installed callbacks,
 * with the stored kind or a fixed name as the fallback.
 */
#include "arayuz/io/servis/servis_ayar.h"

#include "arayuz/io/servis/dagitim_ayar.h"

#include <QtGlobal>

struct ServisAyar::Degerler {
    QString host;
    QString web;
    QString site;
    QString sertifika;
    int uygulama = 1;
    std::function<int()> turKaynagi;
    std::function<QString()> adKaynagi;
    int normalMs = 30000;
    int uzunMs = 10 * 60 * 1000;
    int dosyaMs = 120000;
};

ServisAyar::Degerler& ServisAyar::d()
{
    // Runs once, on the first call; a setter that comes first still triggers this read and then
    // overwrites its own field.
    static Degerler deger = [] {
        Degerler x;
        x.host = DagitimAyar::deger(dagitim::servisHost);
        x.web = DagitimAyar::deger(dagitim::webArayuzu);
        x.sertifika = DagitimAyar::deger(dagitim::sertifika);
        x.site = DagitimAyar::deger(dagitim::siteHost);
        return x;
    }();
    return deger;
}

QString ServisAyar::host() { return d().host; }
QString ServisAyar::webArayuzAdres() { return d().web; }
QString ServisAyar::ekSertifikaYolu() { return d().sertifika; }
// Decided at each read instead of being stored, so a later setHost also moves the site host while
// no site host is set.
QString ServisAyar::siteHost() { return d().site.isEmpty() ? d().host : d().site; }
void ServisAyar::setSiteHost(const QString& host) { d().site = host; }
void ServisAyar::setHost(const QString& host) { d().host = host; }
void ServisAyar::setWebArayuzAdres(const QString& adres) { d().web = adres; }
void ServisAyar::setEkSertifikaYolu(const QString& yol) { d().sertifika = yol; }
int ServisAyar::zamanAsimiMs() { return d().normalMs; }
int ServisAyar::uzunZamanAsimiMs() { return d().uzunMs; }
int ServisAyar::dosyaZamanAsimiMs() { return d().dosyaMs; }
void ServisAyar::setZamanAsimlari(int normalMs, int uzunMs, int dosyaMs)
{
    d().normalMs = normalMs;
    d().uzunMs = uzunMs;
    d().dosyaMs = dosyaMs;
}
int ServisAyar::uygulamaTuru()
{
    // The source is asked anew at every call and 0 falls through: with the stored kind at 1, a
    // source giving 2 yields 2 and one giving 0 yields 1.
    if (d().turKaynagi)
        if (const int t = d().turKaynagi())
            return t;
    return d().uygulama;
}
void ServisAyar::setUygulamaTuru(int tur) { d().uygulama = tur; }
QString ServisAyar::uygulamaAdi()
{
    if (d().adKaynagi) {
        QString ad = d().adKaynagi();
        if (!ad.isEmpty())
            return ad;
    }
    return QStringLiteral("Morvena");
}
void ServisAyar::setUygulamaKaynagi(std::function<int()> tur, std::function<QString()> ad)
{
    d().turKaynagi = std::move(tur);
    d().adKaynagi = std::move(ad);
}
