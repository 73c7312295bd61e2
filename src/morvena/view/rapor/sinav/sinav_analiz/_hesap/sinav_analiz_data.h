#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace sinav::sinav_analiz {

// Question -> its maximum points.
using SinavAnalizMaksimumlar = std::map<int64_t, double>;

// One student (one paper): his total and the points earned per question of his first course
// result, in that result's answer order. Points are kept as earned (2.5 stays 2.5): the class
// figures are computed from them and only the shown cells are rounded.
struct SinavAnalizOgrenciData {
    QString numara;
    QString adSoyad;
    double puan = 0;
    std::vector<std::pair<int64_t, double>> soruPuanlari;

    // A repeated question overwrites its value and keeps its place.
    void setSoruPuan(int64_t soruNo, double puan);
    std::optional<double> getSoruPuan(int64_t soruNo) const;
};

// One class, or every student when not grouped (no name). Both maps hold every question of
// the whole-form key of the first booklet, ascending. The shown whole numbers are rounded once,
// at the end: each percentage is computed from the unrounded sums, averages and maxima.
struct SinavAnalizSinifData {
    std::optional<QString> sinifAd;
    std::vector<SinavAnalizOgrenciData> ogrenciler;
    int64_t ortalama = 0;
    int64_t basariYuzdesi = 0;
    std::map<int64_t, int64_t> soruOrtalamalari;
    std::map<int64_t, int64_t> soruYuzdeleri;

    // The class figures against the maxima and the exam total; a class without students keeps
    // its initial values. Questions outside the maxima are not summed.
    void hesapla(const SinavAnalizMaksimumlar& maksimumlar, double sinavToplam);
    // The success-range rows of the class over the students' totals.
    std::vector<QStringList> getBasariAraligiTablo(bool isYuzde) const;
};

// Whole numbers, halves away from zero; not a number gives 0.
int64_t sinavAnalizYuvarla(double v);

}
