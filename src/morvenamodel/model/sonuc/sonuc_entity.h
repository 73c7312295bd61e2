#pragma once

#include "arayuz/core/entity_base.h"
#include "arayuz/core/esitlenebilir.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

// One question's answer in a result: the marked option indexes, or the typed text of a numeric question.
class YanitData : public Esitlenebilir<YanitData> {
public:
    YanitData(int sira, int soruNo) : soruNo(soruNo), sira(sira) {}
    // A typed answer given makes the answer numeric; it wins over the marked indexes.
    YanitData(int sira, int soruNo, std::optional<std::vector<int64_t>> yanitIndisleri,
              std::optional<QString> sayisalCevap = std::nullopt);

    int soruNo;
    int sira;
    std::vector<int64_t> yanitIndisleri;  // 0 = the first option; empty = nothing marked
    QString sayisalCevap;
    bool isSayisal = false;

    // Fills the answer from one item of a stored answers text, as cevaplariListeyeDonustur reads
    // it; an empty item is nothing marked. A reused answer keeps its buffers.
    void metindenOku(QStringView parca, bool isSayisal);
    bool isBosBirakildi() const;
    // The letters of the marked options (indexes modulo the number of letters, negatives skipped);
    // " " when nothing is marked or there are no letters.
    QString getIsaretlenenSecenekAdlari(const QString& secenekler) const;
    bool isEsit(const YanitData& diger) const override;
};

// One course's result on a paper (table `s`). Column `f` holds the stored answers text: one item per
// question joined by ","; a marking item is its indexes joined by ":" ("-1" when none), a numeric
// item the typed text with "," written as "#".
class SonucEntity : public EntityBase<SonucEntity> {
public:
    int64_t c = 0;  // exam
    int64_t d = 0;  // paper
    int64_t e = 0;  // course; 0 on single-course forms
    QString f;      // stored answers text, kept byte for byte
    int64_t g = 0;  // correct
    int64_t h = 0;  // wrong
    int64_t k = 0;  // blank
    double l = 0.0; // net
    double m = 0.0; // points

    std::vector<YanitData> yanitlar;  // not stored; rebuilt from f by cevaplariListeyeDonustur

    static SonucEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    // Stored fields only: the copy's answer list is empty.
    SonucEntity getKopya() const;
    void setKopya(const SonucEntity& diger);

    bool isIsaretlemeVar() const;
    const YanitData* getYanitFromSoruNo(int soruNo) const;
    void cevaplariStringeDonustur(bool isSayisal);
    void cevaplariListeyeDonustur(int soruSayisi, bool isSayisal, int ilkSoruNo = 1);

private:
    void kopyala(const SonucEntity& diger);
};
