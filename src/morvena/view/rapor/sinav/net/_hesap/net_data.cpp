/*
 * Turns the raw counts in a tree of courses, classes and students into sums, percentages and
 * averages, and sorts classes and students. A course's hesapla runs that of its classes, which run
 * that of their students; each upper level then adds up the one below by passing a text key
 * through getToplam to getAlan. Sorting by points compares class averages, so hesapla has to run
 * before siralaPuan, while the name and number sorts need only the raw fields.
 */
#include "morvena/view/rapor/sinav/net/_hesap/net_data.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/siralama_helper.h"

namespace sinav::net {

namespace {
// A zero denominator gives 0, so a group without students or a course without points shows zeros;
// a floating-point 0 / 0 would give NaN instead.
double netDataBol(double pay, double payda) { return payda == 0 ? 0.0 : pay / payda; }

// Compares by UTF-16 code unit, case-sensitive and without locale rules; a missing text counts as
// empty and so comes first in ascending order.
int netDataKodBirimi(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a.value_or(QString()).compare(b.value_or(QString()));
}

// Three-way result by `<` alone, so values that are neither smaller nor larger count as equal.
template <class T>
int netDataSayi(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
}

// The base of the first four percentages is the student's own question count, not a fixed exam
// length. With 15 correct, 3 wrong, 2 blank and a net of 14 it is 20, which gives 75, 15, 10 and
// 70. Points are measured against puanMax instead.
void OgrenciData::hesapla(double puanMax)
{
    const double q = double(dogru + yanlis + bos);
    dogruYuzde = netDataBol(100.0 * double(dogru), q);
    yanlisYuzde = netDataBol(100.0 * double(yanlis), q);
    bosYuzde = netDataBol(100.0 * double(bos), q);
    netYuzde = netDataBol(100.0 * net, q);
    puanYuzde = netDataBol(100.0 * puan, puanMax);
}

double OgrenciData::getAlan(const QString& anahtar) const
{
    if (anahtar == QLatin1String("dogru"))
        return double(dogru);
    if (anahtar == QLatin1String("yanlis"))
        return double(yanlis);
    if (anahtar == QLatin1String("bos"))
        return double(bos);
    if (anahtar == QLatin1String("net"))
        return net;
    if (anahtar == QLatin1String("puan"))
        return puan;
    return 0;
}

// Computes the students first, then the class from their raw counts, not from their percentages,
// so students with more questions weigh more in the class percentages.
void SinifData::hesapla(double puanMax)
{
    for (OgrenciData& o : ogrenciler)
        o.hesapla(puanMax);
    dogru = getToplam(QStringLiteral("dogru"));
    yanlis = getToplam(QStringLiteral("yanlis"));
    bos = getToplam(QStringLiteral("bos"));
    net = getToplam(QStringLiteral("net"));
    puan = getToplam(QStringLiteral("puan"));
    const double n = double(ogrenciler.size());
    const double q = dogru + yanlis + bos;
    dogruYuzde = netDataBol(100.0 * dogru, q);
    yanlisYuzde = netDataBol(100.0 * yanlis, q);
    bosYuzde = netDataBol(100.0 * bos, q);
    netYuzde = netDataBol(100.0 * net, q);
    // The points sum covers n students, so the maximum is multiplied by n: 150 points from 2
    // students at a maximum of 100 give 75.
    puanYuzde = netDataBol(100.0 * puan, puanMax * n);
    dogruOrtalama = netDataBol(dogru, n);
    yanlisOrtalama = netDataBol(yanlis, n);
    bosOrtalama = netDataBol(bos, n);
    netOrtalama = netDataBol(net, n);
    puanOrtalama = netDataBol(puan, n);
}

double SinifData::getAlan(const QString& anahtar) const
{
    if (anahtar == QLatin1String("dogru"))
        return dogru;
    if (anahtar == QLatin1String("yanlis"))
        return yanlis;
    if (anahtar == QLatin1String("bos"))
        return bos;
    if (anahtar == QLatin1String("net"))
        return net;
    if (anahtar == QLatin1String("puan"))
        return puan;
    return 0;
}

// An unknown key adds 0 for each student, so a mistyped key yields 0 without any error.
double SinifData::getToplam(const QString& anahtar) const
{
    double t = 0;
    for (const OgrenciData& o : ogrenciler)
        t += o.getAlan(anahtar);
    return t;
}

void DersData::hesapla(double max)
{
    puanMax = max;
    // Classes must be computed before the sums below, because getToplam reads their finished
    // totals; reversed, the course would add up zeros or stale values.
    for (SinifData& s : siniflar)
        s.hesapla(max);
    dogru = getToplam(QStringLiteral("dogru"));
    yanlis = getToplam(QStringLiteral("yanlis"));
    bos = getToplam(QStringLiteral("bos"));
    net = getToplam(QStringLiteral("net"));
    puan = getToplam(QStringLiteral("puan"));
    // Averages divide by the students of the whole course, not by its classes. Class sums of 150
    // points from 2 students and 240 from 3 give 390 / 5 = 78, whereas the mean of the class
    // averages 75 and 80 would be 77.5.
    const int64_t n = getVeriSayisi();
    const double q = dogru + yanlis + bos;
    dogruYuzde = netDataBol(100.0 * dogru, q);
    yanlisYuzde = netDataBol(100.0 * yanlis, q);
    bosYuzde = netDataBol(100.0 * bos, q);
    netYuzde = netDataBol(100.0 * net, q);
    puanYuzde = netDataBol(100.0 * puan, puanMax * double(n));
    dogruOrtalama = _ort(dogru, n);
    yanlisOrtalama = _ort(yanlis, n);
    bosOrtalama = _ort(bos, n);
    netOrtalama = _ort(net, n);
    puanOrtalama = _ort(puan, n);
}

double DersData::getToplam(const QString& anahtar) const
{
    double t = 0;
    for (const SinifData& s : siniflar)
        t += s.getAlan(anahtar);
    return t;
}

int64_t DersData::getVeriSayisi() const
{
    int64_t n = 0;
    for (const SinifData& s : siniflar)
        n += int64_t(s.ogrenciler.size());
    return n;
}

double DersData::_ort(double toplam, int64_t adet)
{
    return adet == 0 ? 0.0 : MatematikHelper::yuvarla(toplam / double(adet));
}

// The direction applies to both levels: descending order reverses the classes as well as the
// students inside them.
void DersData::siralaAd(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return SiralamaHelper::compareTo(a.ad, b.ad); }, isArtan);
    for (SinifData& s : siniflar)
        ListeExtension::sirala(
            s.ogrenciler,
            [](const OgrenciData& a, const OgrenciData& b) { return netDataKodBirimi(a.adSoyad, b.adSoyad); }, isArtan);
}

// Classes still go by name here; only the students inside them are ordered by number.
void DersData::siralaNumara(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return SiralamaHelper::compareTo(a.ad, b.ad); }, isArtan);
    for (SinifData& s : siniflar)
        ListeExtension::sirala(
            s.ogrenciler,
            [](const OgrenciData& a, const OgrenciData& b) { return SiralamaHelper::compareTo(a.numara, b.numara); },
            isArtan);
}

// Classes are ordered by their average, not their sum, so a crowded class gains nothing from its
// size.
void DersData::siralaPuan(bool isArtan)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return netDataSayi(a.puanOrtalama, b.puanOrtalama); },
        isArtan);
    for (SinifData& s : siniflar)
        ListeExtension::sirala(
            s.ogrenciler, [](const OgrenciData& a, const OgrenciData& b) { return netDataSayi(a.puan, b.puan); },
            isArtan);
}

}
