#include "morvena/view/rapor/sinavlar/net/_hesap/net_data.h"

#include "arayuz/io/helper/extension.h"

#include <algorithm>

namespace sinavlar::net {

namespace {

// Texts by UTF-16 code units, none as the empty text.
int sinavlarNetMetinKiyas(const std::optional<QString>& a, const std::optional<QString>& b)
{
    const int k = a.value_or(QString()).compare(b.value_or(QString()));
    return k < 0 ? -1 : (k > 0 ? 1 : 0);
}

template <class T>
int sinavlarNetKiyas(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

double sinavlarNetBol(double pay, double payda) { return payda == 0 ? 0.0 : pay / payda; }

}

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
    const double d = dogruToplam + yanlisToplam + bosToplam;
    dogruYuzde = sinavlarNetBol(100 * dogruToplam, d);
    yanlisYuzde = sinavlarNetBol(100 * yanlisToplam, d);
    bosYuzde = sinavlarNetBol(100 * bosToplam, d);
    netYuzde = sinavlarNetBol(100 * netToplam, d);
    puanYuzde = sinavlarNetBol(100 * puanToplam, toplamPuan * sonucSayisi);
    const double n = double(int64_t(sonucSayisi));
    dogruOrt = sinavlarNetBol(dogruToplam, n);
    yanlisOrt = sinavlarNetBol(yanlisToplam, n);
    bosOrt = sinavlarNetBol(bosToplam, n);
    netOrt = sinavlarNetBol(netToplam, n);
    puanOrt = sinavlarNetBol(puanToplam, n);
}

double SinavData::getAlanOrt(const QString& alan) const
{
    if (alan == QLatin1String("dogru"))
        return dogruOrt;
    if (alan == QLatin1String("yanlis"))
        return yanlisOrt;
    if (alan == QLatin1String("bos"))
        return bosOrt;
    if (alan == QLatin1String("net"))
        return netOrt;
    if (alan == QLatin1String("puan"))
        return puanOrt;
    return 0;
}

void SinifData::hesapla()
{
    double toplamPuanToplam = 0;
    sonucSayisi = 0;
    for (SinavData& s : sinavlar) {
        s.hesapla();
        toplamPuanToplam += s.toplamPuan;
        sonucSayisi += s.sonucSayisi;
    }
    const double n = double(sinavlar.size());
    toplamPuanOrt = sinavlarNetBol(toplamPuanToplam, n);
    const double dogru = getToplamOrt(QStringLiteral("dogru"));
    const double yanlis = getToplamOrt(QStringLiteral("yanlis"));
    const double bos = getToplamOrt(QStringLiteral("bos"));
    const double net = getToplamOrt(QStringLiteral("net"));
    const double puan = getToplamOrt(QStringLiteral("puan"));
    const double b = dogru + yanlis + bos;
    dogruYuzde = sinavlarNetBol(100 * dogru, b);
    yanlisYuzde = sinavlarNetBol(100 * yanlis, b);
    bosYuzde = sinavlarNetBol(100 * bos, b);
    netYuzde = sinavlarNetBol(100 * net, b);
    puanYuzde = sinavlarNetBol(100 * puan, toplamPuanOrt * n);
    dogruOrt = sinavlarNetBol(dogru, n);
    yanlisOrt = sinavlarNetBol(yanlis, n);
    bosOrt = sinavlarNetBol(bos, n);
    netOrt = sinavlarNetBol(net, n);
    puanOrt = sinavlarNetBol(puan, n);
    // Numbered here, so that an exam keeps its chronological number under any later sort.
    siralaTarih(true);
    for (size_t i = 0; i < sinavlar.size(); ++i)
        sinavlar[i].sinavNo = int(i) + 1;
}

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
        sinavlar, [](const SinavData& a, const SinavData& b) { return sinavlarNetMetinKiyas(a.sinavAd, b.sinavAd); },
        isArtan);
}

void SinifData::siralaTarih(bool isArtan)
{
    ListeExtension::sirala(
        sinavlar, [](const SinavData& a, const SinavData& b) { return sinavlarNetKiyas(a.sinavTarih, b.sinavTarih); },
        isArtan);
}

void SinifData::siralaPuan(bool isArtan)
{
    ListeExtension::sirala(
        sinavlar, [](const SinavData& a, const SinavData& b) { return sinavlarNetKiyas(a.puanYuzde, b.puanYuzde); },
        isArtan);
}

void DersData::hesapla()
{
    double toplam = 0;
    sonucSayisi = 0;
    for (SinifData& s : siniflar) {
        s.hesapla();
        toplam += s.toplamPuanOrt;
        sonucSayisi += s.sonucSayisi;
    }
    const double m = double(siniflar.size());
    toplamPuanOrt = sinavlarNetBol(toplam, m);
    puanYuzde = sinavlarNetBol(100 * getToplamOrt(QStringLiteral("puan")), toplamPuanOrt * m);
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
        siniflar, [](const SinifData& a, const SinifData& b) { return sinavlarNetMetinKiyas(a.sinifAd, b.sinifAd); },
        isArtan);
    for (SinifData& s : siniflar)
        s.siralaAd(isArtan);
}

void DersData::siralaTarih(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return sinavlarNetMetinKiyas(a.sinifAd, b.sinifAd); },
        isArtan);
    for (SinifData& s : siniflar)
        s.siralaTarih(isArtan);
}

void DersData::siralaPuan(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return sinavlarNetKiyas(a.puanYuzde, b.puanYuzde); },
        isArtan);
    for (SinifData& s : siniflar)
        s.siralaPuan(isArtan);
}

}
