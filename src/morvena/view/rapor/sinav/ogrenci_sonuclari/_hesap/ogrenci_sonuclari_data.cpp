/*
 * Gives a student's card its small computations: course percentages, look-ups by course, score
 * name or answer position, and the two orders a class can be listed in. The look-ups return
 * pointers into the record's own vectors, valid until such a vector changes.
 */
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/siralama_helper.h"

#include <algorithm>

namespace sinav::ogrenci_sonuclari {

namespace {
double ogrenciSonuclariYuzde(int64_t sayi, int64_t toplam)
{
    // A course without questions gives 0. Otherwise the result is a whole percent: 7 of 9 is 77.78
    // and becomes 78.
    return toplam == 0 ? 0.0 : MatematikHelper::yuvarla(100.0 * double(sayi) / double(toplam), 0);
}
}

double DersData::dogruYuzde() const { return ogrenciSonuclariYuzde(dogru, dogru + yanlis + bos); }
double DersData::yanlisYuzde() const { return ogrenciSonuclariYuzde(yanlis, dogru + yanlis + bos); }

const YanitData* TestData::anahtar(size_t sira) const
{
    // Key items stand in the order of their answers.
    size_t alt = 0, ust = anahtarlar.size();
    // Binary search for the first key item at or after `sira`. With items for answers 0, 2 and 3,
    // `sira` 2 finds the second item; `sira` 1 stops there too, fails the comparison and gives
    // null.
    while (alt < ust) {
        const size_t orta = alt + (ust - alt) / 2;
        if (anahtarSirasi(orta) < sira)
            alt = orta + 1;
        else
            ust = orta;
    }
    return alt < anahtarlar.size() && anahtarSirasi(alt) == sira ? &anahtarlar[alt] : nullptr;
}

const DersData* OgrenciData::getDersData(int64_t dersId) const
{
    for (const DersData& d : dersler)
        if (d.id == dersId)
            return &d;
    return nullptr;
}

DersData* OgrenciData::getDersData(int64_t dersId)
{
    for (DersData& d : dersler)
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

QCoro::Task<void> SinifData::siralaNumara()
{
    std::stable_sort(ogrenciler.begin(), ogrenciler.end(), [](const OgrenciData& a, const OgrenciData& b) {
        return SiralamaHelper::compareTo(a.numara, b.numara) < 0;
    });
    co_return;
}

QCoro::Task<void> SinifData::siralaAd()
{
    // Stable, so students with equal names keep their previous order. Names compare by code unit,
    // not by locale.
    std::stable_sort(ogrenciler.begin(), ogrenciler.end(), [](const OgrenciData& a, const OgrenciData& b) {
        return a.adSoyad.value_or(QString()) < b.adSoyad.value_or(QString());
    });
    co_return;
}

}
