/*
 * Finds or creates the nodes of the course -> class -> student -> exam tree, computes its figures
 * and sorts it. A hesapla call on a course descends to the exams first, and the figures then rise:
 * student averages from exams, class averages from students, course figures from classes. Sorts
 * pass down the levels in the same way. Filling has to be finished before sorting, because the
 * class and student sorts drop the position indexes, and a later lookup would then add a second
 * node for a known name or number.
 */
#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "morvena/view/rapor/sinavlar/_helper/sinav_sonuc_hesap.h"

#include <algorithm>

namespace sinavlar::ogrenci {

void SinavData::hesapla()
{
    // Reads the raw counts, the points and the exam's `toplamPuan`, so all of them must be filled
    // in before this call.
    SinavSonucHesap::yuzdeleriAta(*this, dogru, yanlis, bos, net, puan, toplamPuan);
}

// An exam entry holds one result, so the plain value stands in for an average; this lets
// OgrenciData::getToplamOrt sum entries by field name.
double SinavData::getAlanOrt(const QString& alan) const { return SinavSonucHesap::alan(alan, dogru, yanlis, bos, net, puan); }

QString OgrenciData::getAd() const
{
    // Trimming removes the space left in front when there is no class: number 123 then gives
    // "(123) Ad Soyad".
    const QString metin = sinif.value_or(QString()) + QStringLiteral(" (") +
                          StringExtension::toStringDil(numara) + QStringLiteral(") ") + ad;
    return metin.trimmed();
}

void OgrenciData::hesapla()
{
    double maks = 0;
    for (SinavData& s : sinavlar) {
        s.hesapla();
        maks += s.toplamPuan;
    }
    const double n = double(sinavlar.size());
    toplamPuanOrt = SinavSonucHesap::bol(maks, n);
    const double d = getToplamOrt(QStringLiteral("dogru"));
    const double y = getToplamOrt(QStringLiteral("yanlis"));
    const double b = getToplamOrt(QStringLiteral("bos"));
    const double nt = getToplamOrt(QStringLiteral("net"));
    const double p = getToplamOrt(QStringLiteral("puan"));
    // Multiplying the average by `n` gives back the sum of the maxima: 100 and 50 average 75, and
    // 75 * 2 = 150. The percentages thus come from totals over all the exams and are not a mean of
    // the exams' percentages.
    SinavSonucHesap::yuzdeleriAta(*this, d, y, b, nt, p, toplamPuanOrt * n);
    SinavSonucHesap::ortalamalariAta(*this, d, y, b, nt, p, n);
    // Ascending whatever direction the report uses, so the numbers below are chronological; a
    // later sort moves the entries together with their numbers.
    siralaTarih(true);
    for (size_t i = 0; i < sinavlar.size(); ++i)
        sinavlar[i].sinavNo = int(i + 1);
}

double OgrenciData::getToplamOrt(const QString& alan) const
{
    double t = 0;
    for (const SinavData& s : sinavlar)
        t += s.getAlanOrt(alan);
    return t;
}

// Returns 0 until hesapla has filled the averages.
double OgrenciData::getAlanOrt(const QString& alan) const
{
    return SinavSonucHesap::alan(alan, dogruOrt, yanlisOrt, bosOrt, netOrt, puanOrt);
}

void OgrenciData::siralaAd(bool isArtan)
{
    ListeExtension::sirala(sinavlar, [](const SinavData& a, const SinavData& b) {
        return SinavSonucHesap::metinKiyas(a.sinavAd, b.sinavAd); }, isArtan);
}

void OgrenciData::siralaTarih(bool isArtan)
{
    ListeExtension::sirala(sinavlar, [](const SinavData& a, const SinavData& b) {
        return SinavSonucHesap::kiyas(a.sinavTarih, b.sinavTarih); }, isArtan);
}

// Compares percentages, not raw points, so that exams with different maxima can be ranked: 40 of
// 50 stands above 70 of 100.
void OgrenciData::siralaPuan(bool isArtan)
{
    ListeExtension::sirala(sinavlar, [](const SinavData& a, const SinavData& b) {
        return SinavSonucHesap::kiyas(a.puanYuzde, b.puanYuzde); }, isArtan);
}

// Only the number decides the match. `ad` and `sinif` are used when the student is created, so
// those of the first paper stay. The returned reference points into `ogrenciler` and holds until
// the next new student is added or the list is sorted.
OgrenciData& SinifData::getOgrenciData(const QString& ad, const std::optional<QString>& numara,
                                       const std::optional<QString>& sinif)
{
    if (numara) {
        if (const auto it = _numaraIndis.constFind(*numara); it != _numaraIndis.cend())
            return ogrenciler[*it];
        // Recorded before the push_back below, so the present size is the position the new student
        // will take.
        _numaraIndis.insert(*numara, ogrenciler.size());
    } else {
        if (_numarasiz)
            return ogrenciler[*_numarasiz];
        _numarasiz = ogrenciler.size();
    }
    OgrenciData o;
    o.ad = ad;
    o.numara = numara;
    o.sinif = sinif;
    ogrenciler.push_back(std::move(o));
    return ogrenciler.back();
}

// Averages the students' averages: nets 10 and 20 for one student (15) and 30 for another give
// 22.5, where the mean of the three results would be 20.
void SinifData::hesapla()
{
    double maks = 0;
    for (OgrenciData& o : ogrenciler) {
        o.hesapla();
        maks += o.toplamPuanOrt;
    }
    const double m = double(ogrenciler.size());
    toplamPuanOrt = SinavSonucHesap::bol(maks, m);
    const double d = getToplamOrt(QStringLiteral("dogru"));
    const double y = getToplamOrt(QStringLiteral("yanlis"));
    const double b = getToplamOrt(QStringLiteral("bos"));
    const double nt = getToplamOrt(QStringLiteral("net"));
    const double p = getToplamOrt(QStringLiteral("puan"));
    // Net is measured against all answers: 12 correct, 5 wrong, 3 blank and net 10 give 100 * 10 /
    // 20 = 50. SinifData has no percentage fields for correct, wrong and blank, so the two it has
    // are set directly.
    netYuzde = SinavSonucHesap::bol(100 * nt, d + y + b);
    puanYuzde = SinavSonucHesap::bol(100 * p, toplamPuanOrt * m);
    SinavSonucHesap::ortalamalariAta(*this, d, y, b, nt, p, m);
}

double SinifData::getToplamOrt(const QString& alan) const
{
    double t = 0;
    for (const OgrenciData& o : ogrenciler)
        t += o.getAlanOrt(alan);
    return t;
}

double SinifData::getAlanOrt(const QString& alan) const
{
    return SinavSonucHesap::alan(alan, dogruOrt, yanlisOrt, bosOrt, netOrt, puanOrt);
}

// The students move: the number index is no longer needed once the tree is built.
void SinifData::siralaAd(bool isArtan)
{
    _numaraIndis.clear();
    _numarasiz.reset();
    ListeExtension::sirala(ogrenciler, [](const OgrenciData& a, const OgrenciData& b) {
        return SinavSonucHesap::metinKiyas(a.ad, b.ad); }, isArtan);
    for (OgrenciData& o : ogrenciler)
        o.siralaAd(isArtan);
}

// Students have no date of their own, so they are ordered by number and only their exams by date.
void SinifData::siralaTarih(bool isArtan)
{
    _siralaNumara(isArtan);
    for (OgrenciData& o : ogrenciler)
        o.siralaTarih(isArtan);
}

void SinifData::siralaPuan(bool isArtan)
{
    _numaraIndis.clear();
    _numarasiz.reset();
    ListeExtension::sirala(ogrenciler, [](const OgrenciData& a, const OgrenciData& b) {
        return SinavSonucHesap::kiyas(a.puanYuzde, b.puanYuzde); }, isArtan);
    for (OgrenciData& o : ogrenciler)
        o.siralaPuan(isArtan);
}

void SinifData::_siralaNumara(bool isArtan)
{
    _numaraIndis.clear();
    _numarasiz.reset();
    ListeExtension::sirala(ogrenciler, [](const OgrenciData& a, const OgrenciData& b) {
        return SiralamaHelper::compareTo(a.numara, b.numara); }, isArtan);
}

// The returned reference points into `siniflar` and holds until the next new class is added or the
// classes are sorted. None is tracked outside the hash because a null and an empty QString are
// equal keys.
SinifData& DersData::getSinifData(const std::optional<QString>& sinifAd)
{
    if (sinifAd) {
        if (const auto it = _sinifIndis.constFind(*sinifAd); it != _sinifIndis.cend())
            return siniflar[*it];
        _sinifIndis.insert(*sinifAd, siniflar.size());
    } else {
        if (_sinifsiz)
            return siniflar[*_sinifsiz];
        _sinifsiz = siniflar.size();
    }
    SinifData s;
    s.sinifAd = sinifAd;
    siniflar.push_back(std::move(s));
    return siniflar.back();
}

// Each class weighs the same, whatever its number of students. Class point averages of 60 and 80,
// each with a maximum of 100, give 100 * 140 / 200 = 70.
void DersData::hesapla()
{
    double maks = 0;
    for (SinifData& s : siniflar) {
        s.hesapla();
        maks += s.toplamPuanOrt;
    }
    const double k = double(siniflar.size());
    toplamPuanOrt = SinavSonucHesap::bol(maks, k);
    puanYuzde = SinavSonucHesap::bol(100 * getToplamOrt(QStringLiteral("puan")), toplamPuanOrt * k);
}

double DersData::getToplamOrt(const QString& alan) const
{
    double t = 0;
    for (const SinifData& s : siniflar)
        t += s.getAlanOrt(alan);
    return t;
}

// None and empty text compare as the same name here, although they remain two separate nodes.
void DersData::_siralaAd(bool isArtan)
{
    _sinifIndis.clear();
    _sinifsiz.reset();
    ListeExtension::sirala(siniflar, [](const SinifData& a, const SinifData& b) {
        return SiralamaHelper::compareTo(a.sinifAd.value_or(QString()), b.sinifAd.value_or(QString())); }, isArtan);
}

void DersData::siralaAd(bool isArtan)
{
    _siralaAd(isArtan);
    for (SinifData& s : siniflar)
        s.siralaAd(isArtan);
}

// Classes are ordered by name, as in siralaAd; the difference begins with the students.
// siralaNumara forwards here too.
void DersData::siralaTarih(bool isArtan)
{
    _siralaAd(isArtan);
    for (SinifData& s : siniflar)
        s.siralaTarih(isArtan);
}

void DersData::siralaPuan(bool isArtan)
{
    _sinifIndis.clear();
    _sinifsiz.reset();
    ListeExtension::sirala(siniflar, [](const SinifData& a, const SinifData& b) {
        return SinavSonucHesap::kiyas(a.puanYuzde, b.puanYuzde); }, isArtan);
    for (SinifData& s : siniflar)
        s.siralaPuan(isArtan);
}

}
