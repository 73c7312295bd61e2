#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The course -> class -> student -> exam tree of the compared exams, read by the multi-exam
// student reports. Every figure starts at 0.
namespace sinavlar::ogrenci {

// One exam result of one student in one course.
class SinavData {
public:
    QString sinavAd;
    QDateTime sinavTarih;
    // The course's maximum points in this exam; 0 when the exam has no key for the course.
    double toplamPuan = 0;
    // Position among the student's entries by exam date, from 1.
    int sinavNo = 0;
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;

    void hesapla();
    // "dogru", "yanlis", "bos", "net" or "puan"; 0 for any other key.
    double getAlanOrt(const QString& alan) const;
};

// One student within a class node, matched by number text.
class OgrenciData {
public:
    std::optional<QString> sinif;
    std::optional<QString> numara;
    QString ad;
    std::vector<SinavData> sinavlar;
    double toplamPuanOrt = 0;
    double dogruOrt = 0, yanlisOrt = 0, bosOrt = 0, netOrt = 0, puanOrt = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;

    // Class, the number in brackets and the name: "9A (123) Ad Soyad".
    QString getAd() const;
    // Leaves the entries in date order, numbered from 1.
    void hesapla();
    double getToplamOrt(const QString& alan) const;
    double getAlanOrt(const QString& alan) const;
    void siralaAd(bool isArtan);
    void siralaTarih(bool isArtan);
    void siralaPuan(bool isArtan);
};

// One class within a course; `sinifAd` is none when grouping by class is off.
class SinifData {
public:
    std::optional<QString> sinifAd;
    std::vector<OgrenciData> ogrenciler;
    double toplamPuanOrt = 0;
    double dogruOrt = 0, yanlisOrt = 0, bosOrt = 0, netOrt = 0, puanOrt = 0;
    double netYuzde = 0, puanYuzde = 0;

    // The first student of that number (none equal only to none), else a new one.
    OgrenciData& getOgrenciData(const QString& ad, const std::optional<QString>& numara,
                                const std::optional<QString>& sinif);
    // Every student weighs the same, whatever his number of exams.
    void hesapla();
    double getToplamOrt(const QString& alan) const;
    double getAlanOrt(const QString& alan) const;
    void siralaAd(bool isArtan);
    void siralaTarih(bool isArtan);
    void siralaPuan(bool isArtan);
    void _siralaNumara(bool isArtan);

private:
    QHash<QString, size_t> _numaraIndis;
    std::optional<size_t> _numarasiz;
};

// One course; `dersAd` is none for a course id the catalogue does not know (0: general forms).
class DersData {
public:
    int64_t dersUid = 0;
    std::optional<QString> dersAd;
    std::vector<SinifData> siniflar;
    double toplamPuanOrt = 0;
    double puanYuzde = 0;

    // The first class of that name (none equal only to none), else a new one.
    SinifData& getSinifData(const std::optional<QString>& sinifAd);
    void hesapla();
    double getToplamOrt(const QString& alan) const;
    void siralaAd(bool isArtan);
    void siralaTarih(bool isArtan);
    void siralaNumara(bool isArtan) { siralaTarih(isArtan); }
    void siralaPuan(bool isArtan);
    void _siralaAd(bool isArtan);

private:
    QHash<QString, size_t> _sinifIndis;
    std::optional<size_t> _sinifsiz;
};

}
