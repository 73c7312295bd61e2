#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sinav::kazanim_analiz {

// One learning outcome within a group: the answers to its questions by verdict.
struct KazanimData {
    QString ad;
    int64_t dogru = 0;
    int64_t yanlis = 0;
    int64_t bos = 0;

    explicit KazanimData(QString ad = {}) : ad(std::move(ad)) {}
    double dogruYuzde() const;
};

// One group of a course: a class, a student or all papers; its outcomes in order of first
// appearance until sorted. Outcomes with the same text share one record.
class SinifData {
public:
    explicit SinifData(std::optional<QString> ad = std::nullopt) : ad(std::move(ad)) {}

    std::optional<QString> ad;
    int64_t dogru = 0;
    int64_t yanlis = 0;
    int64_t bos = 0;
    std::vector<KazanimData> kazanimlar;

    // 100 x count / all counts; 0 without outcome records.
    double dogruYuzde() const;
    double yanlisYuzde() const;
    double bosYuzde() const;

    // The record of that text, appended with zero counts when missing.
    KazanimData& getKazanim(const QString& ad);
    // Totals as the sums of the outcomes.
    void hesapla();
    // "1" by text, "3" by correct percentage; any other key keeps the order.
    void siralama(bool isArtan, const QString& siralamaTuru);

private:
    std::unordered_map<QString, size_t> _indis;
};

// One course: its groups in order of first appearance until sorted.
class DersData {
public:
    DersData(int64_t id, std::optional<QString> ad) : id(id), ad(std::move(ad)) {}

    int64_t id = 0;
    std::optional<QString> ad;
    int64_t dogru = 0;
    int64_t yanlis = 0;
    int64_t bos = 0;
    std::vector<SinifData> siniflar;

    // 0 when there are no counts or no groups.
    double dogruYuzde() const;

    // The group key of the paper: 1 its class (absent stays absent), 2 class, number and name,
    // otherwise none; the group is appended when missing.
    SinifData& getSinif(int gruplandirma, const KagitEntity& kagit);
    void hesapla();
    // Sorts the groups and, in each, the outcomes.
    void siralama(bool isArtan, const QString& siralamaTuru);

private:
    std::unordered_map<QString, size_t> _indis;
    std::optional<size_t> _adsizIndis;
};

}
