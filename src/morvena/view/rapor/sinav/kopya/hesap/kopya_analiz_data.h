#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The records of the copy analysis: per course, groups of compared pairs of papers.
namespace sinav::kopya {

// One compared pair of papers in one course.
class KopyaData {
public:
    int64_t birinciId = 0;
    int64_t ikinciId = 0;
    std::optional<QString> birinciSinif;
    std::optional<QString> birinciNumara;
    std::optional<QString> birinciAd;
    double birinciPuan = 0.0;
    std::optional<QString> ikinciSinif;
    std::optional<QString> ikinciNumara;
    std::optional<QString> ikinciAd;
    double ikinciPuan = 0.0;
    int64_t dogru = 0;   // both correct
    int64_t yanlis = 0;  // same wrong
    int64_t bos = 0;     // both blank
    int64_t farkli = 0;  // answered differently
    double dogruYuzde = 0.0;
    double yanlisYuzde = 0.0;
    double bosYuzde = 0.0;
    double farkliYuzde = 0.0;

    // Fills the four percentages from the counts; all 0 when nothing was compared.
    void hesapla();
    bool operator==(const KopyaData&) const = default;
};

class SinifData {
public:
    SinifData() = default;
    explicit SinifData(std::optional<QString> ad) : ad(std::move(ad)) {}

    std::optional<QString> ad;
    std::vector<KopyaData> kopyalar;

    // True when a kept pair has these two paper uids, in either order.
    bool isKiyaslandi(int64_t a, int64_t b) const;
    // The ten sort labels of the pair columns in the current language.
    static QStringList getSiralamaEkListe();
    // By one of the ten labels; any other key keeps the order.
    void sirala(bool isArtan, const QString& siralamaTuru);
};

class DersData {
public:
    DersData() = default;
    DersData(int64_t id, std::optional<QString> ad, int64_t soruSayisi, int64_t ilkSoruNo)
        : id(id), ad(std::move(ad)), soruSayisi(soruSayisi), ilkSoruNo(ilkSoruNo)
    {
    }

    int64_t id = 0;
    std::optional<QString> ad;
    int64_t soruSayisi = 0;
    int64_t ilkSoruNo = 1;
    std::vector<SinifData> siniflar;

    // The group of that name (absent equals absent), appended when there is none.
    SinifData& getSinifData(const std::optional<QString>& ad);
    bool isBos() const;
    void boslariKaldir();
    // Groups by name, then the pairs of each group by the key.
    void sirala(bool isArtan, const QString& siralamaTuru);
};

}
