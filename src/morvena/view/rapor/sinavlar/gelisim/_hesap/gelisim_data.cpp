/*
 * Gathers net and question counts per student, exam and course, then works out averages,
 * percentages, ranks and a course table from them. Records are found or appended while reading;
 * after that the class group's calculation runs down through students to exams, and each level
 * averages or sums the results of the one below. Sorting ranks by those stored averages, so it has
 * to follow the calculation.
 */
#include "morvena/view/rapor/sinavlar/gelisim/_hesap/gelisim_data.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"

namespace sinavlar::gelisim {

namespace {
// For example, a net of 12 over 20 questions gives 60; a negative net gives a negative percentage.
double gelisimYuzde(double net, double soru) { return soru == 0 ? 0.0 : 100.0 * net / soru; }

int gelisimKiyas(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
}

void SinavData::hesapla()
{
    // Totals restart from zero, so a repeated call after more courses were added does not count
    // any twice.
    netToplam = 0;
    soruToplam = 0;
    for (const DersData& d : dersler) {
        netToplam += d.net;
        soruToplam += d.soruSayisi;
    }
}

double SinavData::yuzde() const { return gelisimYuzde(netToplam, soruToplam); }

SinavData& OgrenciData::getSinav(const QString& sinavAd, int sinavNo)
{
    // A student has at most one record per compared exam, so a scan is short.
    for (SinavData& s : sinavlar)
        if (s.sinavNo == sinavNo && s.sinavAd == sinavAd)
            return s;
    SinavData s;
    s.sinavNo = sinavNo;
    s.sinavAd = sinavAd;
    sinavlar.push_back(std::move(s));
    // The reference points into the vector, so a later append may invalidate it; finish with one
    // record before asking for the next.
    return sinavlar.back();
}

void OgrenciData::hesapla()
{
    ortalamaNet = 0;
    ortalamaSoru = 0;
    if (sinavlar.empty())
        return;
    double net = 0, soru = 0;
    for (SinavData& s : sinavlar) {
        s.hesapla();
        net += s.netToplam;
        soru += s.soruToplam;
    }
    // The divisor is the number of exams the student has a record for, so a missed exam does not
    // lower the average: nets of 30 and 50 give 40 even when three exams are compared.
    ortalamaNet = net / double(sinavlar.size());
    ortalamaSoru = soru / double(sinavlar.size());
}

// A ratio of averages, which weights exams by their length: 10 of 20 and 30 of 80 average to 20 of
// 50, so 40, not the 43.75 that the mean of 50 and 37.5 would give.
double OgrenciData::yuzde() const { return gelisimYuzde(ortalamaNet, ortalamaSoru); }

std::vector<DersData> OgrenciData::getDersler() const
{
    std::vector<DersData> l;
    std::unordered_map<int64_t, bool> gorulen;
    for (const SinavData& s : sinavlar)
        for (const DersData& d : s.dersler)
            if (gorulen.try_emplace(d.dersUid, true).second)
                l.push_back(d);
    return l;
}

// Matches by number alone, whereas getSinav also compares the name.
const SinavData* OgrenciData::getSinavFromNo(int sinavNo) const
{
    for (const SinavData& s : sinavlar)
        if (s.sinavNo == sinavNo)
            return &s;
    return nullptr;
}

const DersData* OgrenciData::getDersFromNo(int64_t dersUid, int sinavNo) const
{
    const SinavData* s = getSinavFromNo(sinavNo);
    if (!s)
        return nullptr;
    for (const DersData& d : s->dersler)
        if (d.dersUid == dersUid)
            return &d;
    return nullptr;
}

QList<QList<QVariant>> OgrenciData::getDersTablo(bool isYuzde) const
{
    QList<QList<QVariant>> l;
    QList<QVariant> baslik{Dil::inst().dersler()};
    for (const SinavData& s : sinavlar)
        baslik << QString::number(s.sinavNo);
    l << baslik;
    for (const DersData& d : getDersler()) {
        QList<QVariant> satir{d.dersAd.isEmpty() ? Dil::inst().ders() : d.dersAd};
        for (const SinavData& s : sinavlar) {
            const DersData* r = getDersFromNo(d.dersUid, s.sinavNo);
            // An empty cell holds the place, so later values stay under their own exam number.
            if (!r)
                satir << QVariant();
            else
                satir << (isYuzde ? gelisimYuzde(r->net, r->soruSayisi) : r->net);
        }
        l << satir;
    }
    return l;
}

OgrenciData& SinifData::getOgrenci(const QString& ad, int64_t numara, const QString& sinif)
{
    // The map holds positions in the vector, not pointers, so it survives growth. A new number is
    // given the current size, which is the index its student takes in the append below; a known
    // number keeps its position and first details.
    const auto [it, yeni] = _ogrenciIndis.try_emplace(numara, ogrenciler.size());
    if (yeni) {
        OgrenciData o;
        o.ad = ad;
        o.numara = numara;
        o.sinif = sinif;
        ogrenciler.push_back(std::move(o));
    }
    return ogrenciler[it->second];
}

void SinifData::hesapla()
{
    ortalamaNet = 0;
    ortalamaSoru = 0;
    if (ogrenciler.empty())
        return;
    double net = 0, soru = 0;
    for (OgrenciData& o : ogrenciler) {
        o.hesapla();
        net += o.ortalamaNet;
        soru += o.ortalamaSoru;
    }
    // Every student weighs the same however many exams they sat: averages of 40 from three exams
    // and 20 from one give 30.
    ortalamaNet = net / double(ogrenciler.size());
    ortalamaSoru = soru / double(ogrenciler.size());
}

void SinifData::siralama(bool isArtan, const QString& siralamaTuru)
{
    // The first sort is by average net, highest first, whatever order was asked for, because the
    // rank text is taken from the positions it leaves. An unrecognised key keeps this order.
    ListeExtension::sirala(
        ogrenciler, [](const OgrenciData& a, const OgrenciData& b) { return gelisimKiyas(a.ortalamaNet, b.ortalamaNet); },
        false);
    const QString adet = QString::number(ogrenciler.size());
    // Ranks are plain positions, such as 1/3, 2/3 and 3/3, so students with equal nets still get
    // different ones.
    for (size_t i = 0; i < ogrenciler.size(); ++i)
        ogrenciler[i].siraYazi = QString::number(i + 1) + QLatin1Char('/') + adet;
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            ogrenciler, [](const OgrenciData& a, const OgrenciData& b) { return a.ad.compare(b.ad); }, isArtan);
    else if (siralamaTuru == QLatin1String("2"))
        ListeExtension::sirala(
            ogrenciler,
            [](const OgrenciData& a, const OgrenciData& b) { return gelisimKiyas(double(a.numara), double(b.numara)); },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            ogrenciler, [](const OgrenciData& a, const OgrenciData& b) { return gelisimKiyas(a.ortalamaNet, b.ortalamaNet); },
            isArtan);
    // The lookup by number is no longer valid once the students move.
    _ogrenciIndis.clear();
    for (size_t i = 0; i < ogrenciler.size(); ++i)
        _ogrenciIndis.try_emplace(ogrenciler[i].numara, i);
}

std::optional<double> SinifData::getSinavOrtalama(int sinavNo, bool isYuzde) const
{
    double toplam = 0;
    int adet = 0;
    for (const OgrenciData& o : ogrenciler)
        if (const SinavData* s = o.getSinavFromNo(sinavNo)) {
            // Percentages are averaged per student: 10 of 20 and 30 of 40 give 50 and 75, so 62.5.
            // netYuzde instead divides averages, and for the same two students with one exam each
            // gives about 66.7.
            toplam += isYuzde ? s->yuzde() : s->netToplam;
            ++adet;
        }
    if (adet == 0)
        return std::nullopt;
    return toplam / adet;
}

double SinifData::netYuzde() const { return gelisimYuzde(ortalamaNet, ortalamaSoru); }

}
