#include "morvena/view/rapor/sinav/ders_sonuclari/_hesap/ders_sonuclari_data.h"

#include "arayuz/io/helper/matematik_helper.h"

#include <algorithm>

namespace sinav::ders_sonuclari {

namespace {
double dersSonuclariBol(double pay, double payda) { return payda == 0 ? 0.0 : pay / payda; }

void dersSonuclariTopla(std::vector<DenemePuanData>& toplam, const std::vector<DenemePuanData>& kendi)
{
    for (const DenemePuanData& p : kendi) {
        auto it = std::find_if(toplam.begin(), toplam.end(), [&](const DenemePuanData& t) { return t.ad == p.ad; });
        if (it == toplam.end()) {
            toplam.emplace_back(p.ad, 0.0, 0.0, 0);
            it = toplam.end() - 1;
        }
        it->adet += 1;
        it->puan += p.puan;
        it->setMax(it->max() + p.max());
    }
}

// A course's or a student's own figure by key; 0 for any other key.
template <class T>
double dersSonuclariAlan(const T& x, const QString& a)
{
    if (a == QLatin1String("dogru"))
        return x.dogru;
    if (a == QLatin1String("yanlis"))
        return x.yanlis;
    if (a == QLatin1String("bos"))
        return x.bos;
    if (a == QLatin1String("net"))
        return x.net;
    if (a == QLatin1String("puan"))
        return x.puan;
    if (a == QLatin1String("puan_max"))
        return x.puanMax;
    return 0;
}

// A student's or a class's own figures as the sums of its parts.
template <class T>
void dersSonuclariToplamlar(T& x)
{
    x.dogru = x.getToplam(QStringLiteral("dogru"));
    x.yanlis = x.getToplam(QStringLiteral("yanlis"));
    x.bos = x.getToplam(QStringLiteral("bos"));
    x.net = x.getToplam(QStringLiteral("net"));
    x.puan = x.getToplam(QStringLiteral("puan"));
    x.puanMax = x.getToplam(QStringLiteral("puan_max"));
}
}

void DersData::hesapla()
{
    const double s = dogru + yanlis + bos;
    dogruYuzde = dersSonuclariBol(100.0 * dogru, s);
    yanlisYuzde = dersSonuclariBol(100.0 * yanlis, s);
    bosYuzde = dersSonuclariBol(100.0 * bos, s);
    netYuzde = dersSonuclariBol(100.0 * net, s);
}

double DersData::getAlan(const QString& a) const { return dersSonuclariAlan(*this, a); }

double OgrenciData::getToplam(const QString& anahtar, std::optional<int64_t> dersId) const
{
    double t = 0;
    for (const DersData& d : dersler)
        if (!dersId || d.id == *dersId)
            t += d.getAlan(anahtar);
    return t;
}

double OgrenciData::getAlan(const QString& a, std::optional<int64_t> dersId) const
{
    if (dersId)
        return getToplam(a, dersId);
    return dersSonuclariAlan(*this, a);
}

const DersData* OgrenciData::getDersData(int64_t dersId) const
{
    for (const DersData& d : dersler)
        if (d.id == dersId)
            return &d;
    return nullptr;
}

const DenemePuanData* OgrenciData::getDenemePuan(const QString& ad) const
{
    for (const DenemePuanData& p : denemePuanlari)
        if (p.ad == ad)
            return &p;
    return nullptr;
}

void OgrenciData::hesapla()
{
    for (DersData& d : dersler)
        d.hesapla();
    dersSonuclariToplamlar(*this);
    const double s = dogru + yanlis + bos;
    dogruYuzde = dersSonuclariBol(100.0 * dogru, s);
    yanlisYuzde = dersSonuclariBol(100.0 * yanlis, s);
    bosYuzde = dersSonuclariBol(100.0 * bos, s);
    netYuzde = dersSonuclariBol(100.0 * net, s);
    puanYuzde = dersSonuclariBol(100.0 * puan, puanMax);
}

void SinifDersData::hesapla()
{
    netYuzde = dersSonuclariBol(100.0 * net, dogru + yanlis + bos);
    const double n = double(ogrenciSayisi);
    dogruOrtalama = dersSonuclariBol(dogru, n);
    yanlisOrtalama = dersSonuclariBol(yanlis, n);
    bosOrtalama = dersSonuclariBol(bos, n);
    netOrtalama = dersSonuclariBol(net, n);
}

double SinifData::getToplam(const QString& anahtar, std::optional<int64_t> dersId) const
{
    double t = 0;
    for (const OgrenciData& o : ogrenciler)
        t += o.getAlan(anahtar, dersId);
    return t;
}

void SinifData::hesapla()
{
    if (ogrenciler.empty())
        return;
    for (const OgrenciData& o : ogrenciler) {
        dersSonuclariTopla(denemePuanlari, o.denemePuanlari);
        dersSonuclariTopla(yerlestirmePuanlari, o.yerlestirmePuanlari);
    }
    for (OgrenciData& o : ogrenciler)
        o.hesapla();
    dersSonuclariToplamlar(*this);
    const double s = dogru + yanlis + bos;
    dogruYuzde = MatematikHelper::yuzde(dogru, s);
    yanlisYuzde = MatematikHelper::yuzde(yanlis, s);
    bosYuzde = MatematikHelper::yuzde(bos, s);
    netYuzde = MatematikHelper::yuzde(net, s);
    puanYuzde = MatematikHelper::yuzde(puan, puanMax);
    const auto n = int64_t(ogrenciler.size());
    dogruOrtalama = MatematikHelper::ortalama(dogru, n);
    yanlisOrtalama = MatematikHelper::ortalama(yanlis, n);
    bosOrtalama = MatematikHelper::ortalama(bos, n);
    netOrtalama = MatematikHelper::ortalama(net, n);
    puanOrtalama = MatematikHelper::ortalama(puan, n);
    dersler.clear();
    for (const DersData& d : ogrenciler.front().dersler) {
        SinifDersData sd;
        sd.id = d.id;
        sd.ad = d.ad;
        sd.ogrenciSayisi = n;
        sd.puanMax = d.puanMax;
        sd.dogru = getToplam(QStringLiteral("dogru"), d.id);
        sd.yanlis = getToplam(QStringLiteral("yanlis"), d.id);
        sd.bos = getToplam(QStringLiteral("bos"), d.id);
        sd.net = getToplam(QStringLiteral("net"), d.id);
        sd.puan = getToplam(QStringLiteral("puan"), d.id);
        sd.hesapla();
        dersler.push_back(std::move(sd));
    }
}

}
