#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// An interval of accepted values, written "[1,5]", "(0,∞)", "[1,5,2,5]" (decimal commas).
struct AralikData {
    double alt = 0;
    double ust = 0;
    bool altAcik = false;     // "(": the lower end itself is excluded
    bool ustAcik = false;     // ")": the upper end itself is excluded
    bool altSonsuz = false;   // no lower limit
    bool ustSonsuz = false;   // no upper limit

    // The interval written in the text, or nothing.
    static std::optional<AralikData> getAralik(const QString& metin);
    bool isAralikta(double x) const;
    bool isEsit(const AralikData& diger) const;
};

// One key or answer text taken apart: a number (or arithmetic expression), an infinity or an interval.
struct MatematikIfadesi {
    std::optional<double> sayi;
    std::optional<AralikData> aralik;
    bool eksiSonsuz = false;   // the text contains "-∞"
    bool artiSonsuz = false;   // the text contains "∞" and not "-∞"

    static MatematikIfadesi ayristir(const QString& metin);
    // The value of a number or an arithmetic expression ("1,5", "1/4", "2*(3+1)"); nothing otherwise.
    static std::optional<double> getSayi(const QString& metin);
    // Equal within 1e-5 and not of opposite signs (0 matches either); false when either is absent.
    static bool isSayilarEsit(std::optional<double> a, std::optional<double> b);
};

// Descriptive statistics of the reports, rounding, number reading and the test of typed numeric answers.
class MatematikHelper {
public:
    static double aritmetikOrtalama(const std::vector<double>& liste);
    static double ortalama(double toplam, int64_t adet);
    // Sample standard deviation (n - 1); 0 for fewer than two values.
    static double standartSapma(const std::vector<double>& liste);
    // Sorts the given list in place, largest first.
    static double getMedyan(std::vector<double>& liste);
    // Lower and upper quartile: medians of the values strictly below and strictly above the median.
    // Sorts the given list in place, largest first.
    static std::vector<double> getCeyrekler(std::vector<double>& liste);
    // The most frequent values in order of first occurrence.
    static std::vector<double> getMod(const std::vector<double>& liste);
    static double getMinItem(const std::vector<double>& liste);
    // The largest value, never below 0.
    static double getMaxItem(const std::vector<double>& liste);
    static double yuzde(double parca, double butun);
    // Halves away from zero; 0 for an absent number or NaN.
    static double yuvarla(std::optional<double> sayi, int basamakAded = 2);
    // "," accepted as the decimal point; nothing when the text is no number.
    static std::optional<double> toDouble(const QString& metin);
    // Every digit of the text joined into one integer; nothing without digits or beyond 64 bits.
    static std::optional<int64_t> getMetinIcindekiSayi(const QString& metin);
    // 5 -> "05", 12 -> "12", 123 -> "123".
    static QString basinaSifirKoyarakBasamagaTamamla(int64_t sayi);

    // Whether a typed numeric answer matches its key (a number, an expression or an interval).
    // With isAralik the answer must name the same interval; otherwise it must lie inside it.
    static bool isDogru(const QString& anahtar, const QString& cevap, bool isAralik);
};
