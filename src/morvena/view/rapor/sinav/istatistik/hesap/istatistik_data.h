#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sinav::istatistik {

// The statistics of one course, or of one class within one course. Reals are rounded to 2
// places; the modes are kept unrounded.
struct IstatistikData {
    std::optional<QString> dersAd;
    std::optional<QString> sinifAd;
    int64_t adet = 0;
    double sapma = 0;
    int basamakAded = 1;
    std::vector<double> modlar;
    double medyan = 0;
    double ortalama = 0;
    double min = 0;
    double max = 0;
    double altCeyrek = 0;
    double ustCeyrek = 0;

    // The modes at `basamakAded` decimals in the language's digits, joined by " , "; "-" for none.
    QString mod() const;
    // Course, a blank and class; the class alone when the course name is empty.
    QString getDosyaAd() const;

    // The rules the service fills a record by; each sorts nothing it is given.
    // Most frequent values in order of first occurrence; every value when none repeats.
    static std::vector<double> modlariBul(const std::vector<double>& v);
    static double medyanSirali(const std::vector<double>& sirali);
    // Medians of the values strictly below and above the median; a half without values takes
    // the median itself.
    static std::pair<double, double> ceyreklerSirali(const std::vector<double>& sirali);
};

// One class of one course: its values in paper order and their statistics.
struct SinifData {
    explicit SinifData(std::optional<QString> ad) : ad(std::move(ad)) {}

    std::optional<QString> ad;
    IstatistikData istatistik;
    std::vector<double> puanlar;

    void setIstatistikler(int basamakAded, const std::optional<QString>& dersAd);
};

// One course and its classes in order of first appearance.
struct DersData {
    DersData(int64_t dersUid, QString dersAd) : dersUid(dersUid), dersAd(std::move(dersAd)) {}

    int64_t dersUid = 0;
    QString dersAd;
    std::vector<SinifData> siniflar;

    SinifData& getSinif(const std::optional<QString>& ad);
};

}
