/*
 * Adds up exam results and derives averages and percentages on three levels: exam, class and
 * course. Results enter through SinavData::ekle; hesapla on the course then works from the bottom
 * up, as each level reads what the one below has just computed. The sorts reorder the lists in
 * place and can be called again at will once the figures exist.
 */
#include "morvena/view/rapor/sinavlar/net/_hesap/net_data.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/rapor/sinavlar/_helper/sinav_sonuc_hesap.h"

#include <algorithm>

namespace sinavlar::net {

// Adds to the sums alone; averages and percentages stay as they were until hesapla runs.
void SinavData::ekle(double dogru, double yanlis, double bos, double net, double puan)
{
    dogruToplam += dogru;
    yanlisToplam += yanlis;
    bosToplam += bos;
    netToplam += net;
    puanToplam += puan;
    sonucSayisi += 1;
}

void SinavData::hesapla()
{
    // The points base is toplamPuan taken once per result: with 100 and three results it is 300.
    SinavSonucHesap::yuzdeleriAta(*this, dogruToplam, yanlisToplam, bosToplam, netToplam, puanToplam,
                                  toplamPuan * sonucSayisi);
    SinavSonucHesap::ortalamalariAta(*this, dogruToplam, yanlisToplam, bosToplam, netToplam, puanToplam,
                                     double(int64_t(sonucSayisi)));
}

double SinavData::getAlanOrt(const QString& alan) const
{
    return SinavSonucHesap::alan(alan, dogruOrt, yanlisOrt, bosOrt, netOrt, puanOrt);
}

void SinifData::hesapla()
{
    double toplamPuanToplam = 0;
    // Restarted from zero, as the loop adds to it; a second call would otherwise count the results
    // twice.
    sonucSayisi = 0;
    for (SinavData& s : sinavlar) {
        s.hesapla();
        toplamPuanToplam += s.toplamPuan;
        sonucSayisi += s.sonucSayisi;
    }
    const double n = double(sinavlar.size());
    toplamPuanOrt = SinavSonucHesap::bol(toplamPuanToplam, n);
    const double dogru = getToplamOrt(QStringLiteral("dogru"));
    const double yanlis = getToplamOrt(QStringLiteral("yanlis"));
    const double bos = getToplamOrt(QStringLiteral("bos"));
    const double net = getToplamOrt(QStringLiteral("net"));
    const double puan = getToplamOrt(QStringLiteral("puan"));
    // Multiplying the mean by the exam count gives back the sum over the exams: 100 and 50 have a
    // mean of 75, and 75 * 2 is 150.
    SinavSonucHesap::yuzdeleriAta(*this, dogru, yanlis, bos, net, puan, toplamPuanOrt * n);
    SinavSonucHesap::ortalamalariAta(*this, dogru, yanlis, bos, net, puan, n);
    // Numbered here, so that an exam keeps its chronological number under any later sort.
    siralaTarih(true);
    // Numbers follow list positions, so the date sort has to come first. It also replaces any
    // earlier order, so a chosen sort belongs after hesapla.
    for (size_t i = 0; i < sinavlar.size(); ++i)
        sinavlar[i].sinavNo = int(i) + 1;
}

// Sums the exams' averages, not their results, so an exam weighs the same however many sat it:
// averages of 60 from 30 results and 80 from 2 give 140.
double SinifData::getToplamOrt(const QString& alan) const
{
    double t = 0;
    for (const SinavData& s : sinavlar)
        t += s.getAlanOrt(alan);
    return t;
}

void SinifData::siralaAd(bool isArtan)
{
    ListeExtension::sirala(
        sinavlar, [](const SinavData& a, const SinavData& b) { return SinavSonucHesap::metinKiyas(a.sinavAd, b.sinavAd); },
        isArtan);
}

void SinifData::siralaTarih(bool isArtan)
{
    ListeExtension::sirala(
        sinavlar, [](const SinavData& a, const SinavData& b) { return SinavSonucHesap::kiyas(a.sinavTarih, b.sinavTarih); },
        isArtan);
}

void SinifData::siralaPuan(bool isArtan)
{
    ListeExtension::sirala(
        sinavlar, [](const SinavData& a, const SinavData& b) { return SinavSonucHesap::kiyas(a.puanYuzde, b.puanYuzde); },
        isArtan);
}

void DersData::hesapla()
{
    double toplam = 0;
    sonucSayisi = 0;
    // A class has to be computed before its mean and count are read here.
    for (SinifData& s : siniflar) {
        s.hesapla();
        toplam += s.toplamPuanOrt;
        sonucSayisi += s.sonucSayisi;
    }
    const double m = double(siniflar.size());
    toplamPuanOrt = SinavSonucHesap::bol(toplam, m);
    puanYuzde = SinavSonucHesap::bol(100 * getToplamOrt(QStringLiteral("puan")), toplamPuanOrt * m);
}

double DersData::getToplamOrt(const QString& alan) const
{
    double t = 0;
    for (const SinifData& s : siniflar)
        t += s.getToplamOrt(alan);
    return t;
}

void DersData::siralaAd(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return SinavSonucHesap::metinKiyas(a.sinifAd, b.sinifAd); },
        isArtan);
    for (SinifData& s : siniflar)
        s.siralaAd(isArtan);
}

// Classes are still ordered by name; the date orders only the exams inside a class.
void DersData::siralaTarih(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return SinavSonucHesap::metinKiyas(a.sinifAd, b.sinifAd); },
        isArtan);
    for (SinifData& s : siniflar)
        s.siralaTarih(isArtan);
}

// Both levels compare puanYuzde, so hesapla has to run before this sort.
void DersData::siralaPuan(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return SinavSonucHesap::kiyas(a.puanYuzde, b.puanYuzde); },
        isArtan);
    for (SinifData& s : siniflar)
        s.siralaPuan(isArtan);
}

}
