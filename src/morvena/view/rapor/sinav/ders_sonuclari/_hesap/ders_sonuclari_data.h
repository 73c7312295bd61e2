#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The class -> student -> course figures of one exam's course-results reports.
namespace sinav::ders_sonuclari {

// One course result of one student.
class DersData {
public:
    DersData(QString ad, int64_t id, double puanMax) : id(id), ad(std::move(ad)), puanMax(puanMax) {}

    int64_t id = 0;
    QString ad;
    double puanMax = 0;
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0;

    void hesapla();
    // "dogru", "yanlis", "bos", "net", "puan" or "puan_max"; 0 for any other key.
    double getAlan(const QString& anahtar) const;
};

// One student (one paper) with a record per course result and the paper's point figures.
class OgrenciData {
public:
    OgrenciData(QString adSoyad, std::optional<QString> numara, std::optional<QString> sinif)
        : sinif(std::move(sinif)), numara(std::move(numara)), adSoyad(std::move(adSoyad))
    {
    }

    std::optional<QString> sinif;
    std::optional<QString> numara;
    QString adSoyad;
    std::vector<DersData> dersler;
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;
    double puanMax = 0;
    std::vector<DenemePuanData> denemePuanlari;
    std::vector<DenemePuanData> yerlestirmePuanlari;

    double getToplam(const QString& anahtar, std::optional<int64_t> dersId = std::nullopt) const;
    double getAlan(const QString& anahtar, std::optional<int64_t> dersId = std::nullopt) const;
    const DersData* getDersData(int64_t dersId) const;
    const DenemePuanData* getDenemePuan(const QString& ad) const;
    void hesapla();
};

// One course within one class.
class SinifDersData {
public:
    int64_t id = 0;
    QString ad;
    int64_t ogrenciSayisi = 0;
    double puanMax = 0;
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
    double netYuzde = 0;
    double dogruOrtalama = 0, yanlisOrtalama = 0, bosOrtalama = 0, netOrtalama = 0;

    void hesapla();
};

// One class, or every student when the report is not grouped. A point aggregate sums the
// students' values and scale maxima and counts the students holding the figure in `adet`.
class SinifData {
public:
    explicit SinifData(std::optional<QString> ad) : ad(std::move(ad)) {}

    std::optional<QString> ad;
    std::vector<OgrenciData> ogrenciler;
    std::vector<SinifDersData> dersler;
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
    double dogruYuzde = 0, yanlisYuzde = 0, bosYuzde = 0, netYuzde = 0, puanYuzde = 0;
    double dogruOrtalama = 0, yanlisOrtalama = 0, bosOrtalama = 0, netOrtalama = 0, puanOrtalama = 0;
    double puanMax = 0;
    std::vector<DenemePuanData> denemePuanlari;
    std::vector<DenemePuanData> yerlestirmePuanlari;

    double getToplam(const QString& anahtar, std::optional<int64_t> dersId = std::nullopt) const;
    // Courses are those of the first student, in its order.
    void hesapla();
};

}
