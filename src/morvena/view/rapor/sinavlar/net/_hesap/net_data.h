#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The course -> class -> exam tree of the compared exams, read by the multi-exam net reports.
// Every sum, count and derived figure starts at 0.
namespace sinavlar::net {

// One exam within a class: the results of that class's papers in that exam for one course.
class SinavData {
public:
    int64_t sinavUid = 0;
    QString sinavAd;
    QDateTime sinavTarih;
    // The course's maximum points in this exam; 0 when the exam has no key for the course.
    double toplamPuan = 0;
    // Chronological number within the class, from 1.
    int sinavNo = 0;
    double sonucSayisi = 0;
    double dogruToplam = 0, yanlisToplam = 0, bosToplam = 0, netToplam = 0, puanToplam = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;
    double dogruOrt = 0, yanlisOrt = 0, bosOrt = 0, netOrt = 0, puanOrt = 0;

    void ekle(double dogru, double yanlis, double bos, double net, double puan);
    void hesapla();
    // "dogru", "yanlis", "bos", "net" or "puan"; 0 for any other name.
    double getAlanOrt(const QString& alan) const;
};

// One class within a course; `sinifAd` is none when the report is not grouped, and also for
// papers without a class (an empty class text is a class of its own).
class SinifData {
public:
    std::optional<QString> sinifAd;
    std::vector<SinavData> sinavlar;
    double toplamPuanOrt = 0;
    double sonucSayisi = 0;
    double dogruOrt = 0, yanlisOrt = 0, bosOrt = 0, netOrt = 0, puanOrt = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;

    // Every exam weighs the same, whatever its number of papers; leaves the exams in date order
    // with their numbers set.
    void hesapla();
    double getToplamOrt(const QString& alan) const;
    void siralaAd(bool isArtan);
    void siralaTarih(bool isArtan);
    void siralaPuan(bool isArtan);
};

// One course; `dersAd` is none for a course id the course list does not know.
class DersData {
public:
    int64_t dersUid = 0;
    std::optional<QString> dersAd;
    std::vector<SinifData> siniflar;
    double toplamPuanOrt = 0;
    double sonucSayisi = 0;
    // Only a sort key: the points of every exam of every class over the classes' maxima.
    double puanYuzde = 0;

    void hesapla();
    double getToplamOrt(const QString& alan) const;
    void siralaAd(bool isArtan);
    void siralaTarih(bool isArtan);
    void siralaPuan(bool isArtan);
};

}
