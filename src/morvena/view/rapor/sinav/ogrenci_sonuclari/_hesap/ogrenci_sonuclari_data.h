#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace sinav::ogrenci_sonuclari {

// One course of a student's card: counts, net and the rank among all students in that course.
class DersData {
public:
    int64_t id = 0;
    std::optional<QString> ad;
    int64_t dogru = 0;
    int64_t yanlis = 0;
    int64_t bos = 0;
    double net = 0.0;
    std::optional<QString> siralama;

    double dogruYuzde() const;
    double yanlisYuzde() const;
};

// A key item (with its correct flag) or an answer item (text only).
struct YanitData {
    std::optional<bool> isDogru;
    QString metin;
};

// One answer block of the card.
struct TestData {
    QString ad;
    std::vector<YanitData> anahtarlar;
    std::vector<YanitData> yanitlar;
};

class OgrenciData {
public:
    std::optional<QString> adSoyad;
    std::optional<QString> numara;
    std::optional<QString> sinif;
    double toplamPuan = 0.0;
    double toplamNet = 0.0;
    QString siralama;
    std::vector<DersData> dersler;
    std::vector<TestData> testler;
    // Course name -> lines, in the form's placement order.
    std::vector<std::pair<QString, QStringList>> kazanimlar;
    std::vector<std::pair<QString, QStringList>> kazanimAnalizleri;
    double diplomaPuani = 0.0;
    double tytTurkceNet = 0.0;
    double tytSosyalNet = 0.0;
    double tytMatematikNet = 0.0;
    double tytFenNet = 0.0;
    std::vector<DenemePuanData> denemePuanlari;
    std::vector<DenemePuanData> yerlestirmePuanlari;

    const DersData* getDersData(int64_t dersId) const;
    DersData* getDersData(int64_t dersId);
    const DenemePuanData* getDenemePuan(const QString& ad) const;
};

class SinifData {
public:
    std::optional<QString> ad;
    std::vector<OgrenciData> ogrenciler;

    QCoro::Task<void> siralaNumara();
    QCoro::Task<void> siralaAd();
};

}
