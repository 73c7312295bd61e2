#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The course -> class -> student tree of one exam's nets, read by the net reports.
namespace sinav::net {

// One student's result in one course.
class OgrenciData {
public:
    std::optional<QString> sinif;
    QString numara;
    QString adSoyad;
    int64_t dogru = 0;
    int64_t yanlis = 0;
    int64_t bos = 0;
    double net = 0;
    double puan = 0;
    double tPuan = 0;
    double zPuan = 0;
    double dogruYuzde = 0;
    double yanlisYuzde = 0;
    double bosYuzde = 0;
    double netYuzde = 0;
    double puanYuzde = 0;

    void hesapla(double puanMax);
    // "dogru", "yanlis", "bos", "net" or "puan"; 0 for any other key.
    double getAlan(const QString& anahtar) const;
};

// One class of a course; `ad` is none for the single group of an ungrouped report and for
// papers without a class.
class SinifData {
public:
    std::optional<QString> ad;
    std::vector<OgrenciData> ogrenciler;
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;
    // Class sum over the number of students, unrounded.
    double dogruOrtalama = 0, yanlisOrtalama = 0, bosOrtalama = 0, netOrtalama = 0, puanOrtalama = 0;

    void hesapla(double puanMax);
    double getAlan(const QString& anahtar) const;
    double getToplam(const QString& anahtar) const;
};

// One course; `id` 0 is the whole-form course of a general form.
class DersData {
public:
    std::optional<QString> ad;
    int64_t id = 0;
    std::vector<SinifData> siniflar;
    double puanMax = 100;
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;
    // Per-student averages over the course, rounded to 2 decimals.
    double dogruOrtalama = 0, yanlisOrtalama = 0, bosOrtalama = 0, netOrtalama = 0, puanOrtalama = 0;

    void hesapla(double puanMax);
    double getToplam(const QString& anahtar) const;
    int64_t getVeriSayisi() const;
    static double _ort(double toplam, int64_t adet);

    void siralaAd(bool isArtan);
    void siralaNumara(bool isArtan);
    void siralaPuan(bool isArtan);
};

}
