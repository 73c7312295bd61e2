/*
 * Holds the arithmetic of the exam analysis: points per question for a student, then averages and
 * success percentages for a class. The class figures need the students' points in place first, and
 * rounding comes last.
 */
#include "morvena/view/rapor/sinav/sinav_analiz/_hesap/sinav_analiz_data.h"

#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_servis.h"

#include <cmath>

namespace sinav::sinav_analiz {

int64_t sinavAnalizYuvarla(double v)
{
    // llround has no defined result for infinity or not-a-number, so both are caught first.
    return std::isfinite(v) ? int64_t(std::llround(v)) : 0;
}

void SinavAnalizOgrenciData::setSoruPuan(int64_t soruNo, double p)
{
    for (auto& [soru, deger] : soruPuanlari)
        if (soru == soruNo) {
            deger = p;
            return;
        }
    soruPuanlari.emplace_back(soruNo, p);
}

std::optional<double> SinavAnalizOgrenciData::getSoruPuan(int64_t soruNo) const
{
    for (const auto& [soru, deger] : soruPuanlari)
        if (soru == soruNo)
            return deger;
    return std::nullopt;
}

void SinavAnalizSinifData::hesapla(const SinavAnalizMaksimumlar& m, double sinavToplam)
{
    if (ogrenciler.empty())
        return;
    std::map<int64_t, double> toplamlar;
    // Starting each question at 0 gives it an average even if no student has points for it.
    for (const auto& [soru, maks] : m)
        toplamlar[soru] = 0;
    double genelToplam = 0;
    for (const SinavAnalizOgrenciData& o : ogrenciler) {
        genelToplam += o.puan;
        for (const auto& [soru, p] : o.soruPuanlari)
            if (auto it = toplamlar.find(soru); it != toplamlar.end())
                it->second += p;
    }
    const double n = double(ogrenciler.size());
    soruOrtalamalari.clear();
    soruYuzdeleri.clear();
    for (const auto& [soru, maks] : m) {
        const double ort = toplamlar[soru] / n;
        soruOrtalamalari[soru] = sinavAnalizYuvarla(ort);
        // Uses the unrounded average: points 7 and 8 out of 10 average 7.5, stored as 8, yet the
        // percentage is 75. A maximum of 0 gives 0 instead of a division by zero.
        soruYuzdeleri[soru] = maks == 0 ? 0 : sinavAnalizYuvarla(100.0 * ort / maks);
    }
    const double ortalamaToplam = genelToplam / n;
    ortalama = sinavAnalizYuvarla(ortalamaToplam);
    basariYuzdesi = sinavToplam == 0 ? 0 : sinavAnalizYuvarla(100.0 * ortalamaToplam / sinavToplam);
}

std::vector<QStringList> SinavAnalizSinifData::getBasariAraligiTablo(bool isYuzde) const
{
    std::vector<double> puanlar;
    puanlar.reserve(ogrenciler.size());
    for (const SinavAnalizOgrenciData& o : ogrenciler)
        puanlar.push_back(o.puan);
    return acik_uclu_sinav::BasariAraligiServis::inst().getBasariAraligiTablo(puanlar, isYuzde);
}

}
