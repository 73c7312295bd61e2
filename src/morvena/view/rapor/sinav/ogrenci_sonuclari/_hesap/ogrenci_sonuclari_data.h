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
    std::optional<bool> isDogru{};
    QString metin{};
    // Of a key item: the position of its question's answer in the test's answers (absent: the
    // item's own position among the key items). A question without key entries has no key item,
    // so key item i need not belong to answer i.
    std::optional<size_t> yanitSirasi{};
};

// One answer block of the card.
struct TestData {
    QString ad;
    std::vector<YanitData> anahtarlar;
    std::vector<YanitData> yanitlar;

    // The position of the answer that key item `i` belongs to.
    size_t anahtarSirasi(size_t i) const { return anahtarlar[i].yanitSirasi.value_or(i); }
    // Questions up to the last one with a key: the cells of the card's key and answer rows.
    size_t soruSayisi() const { return anahtarlar.empty() ? 0 : anahtarSirasi(anahtarlar.size() - 1) + 1; }
    // The key item of the answer at `sira`, or none for a question without key entries.
    const YanitData* anahtar(size_t sira) const;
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
