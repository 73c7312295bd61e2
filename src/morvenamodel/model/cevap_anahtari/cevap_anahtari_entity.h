#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class YanitData;

// What scoring gives for one answer against one question's entries.
struct DegerlendirmeSonucData {
    bool isDogru = false;
    double puan = 0.0;
    std::optional<double> yanlisPuan;  // only for an answer neither correct nor blank
};

// One answer-key entry (table `a`): per exam, course, booklet and question, plus additional entries.
// The answer word `h`: 0 no answer, 1 every answer correct, -1 cancelled, -2 (additional entries only)
// points for a wrong answer, above 1 the set of correct options (option i is bit i + 1).
class CevapAnahtariEntity : public EntityBase<CevapAnahtariEntity> {
public:
    int64_t c = 0;  // exam
    int64_t d = 0;  // course
    int64_t e = 0;  // booklet index
    int64_t f = 0;  // question number in this booklet
    int64_t g = 0;  // the question's number in the first booklet
    int64_t h = 0;  // answer word
    double k = 0.0; // points
    int64_t l = 0;  // 0 main entry, 1 additional entry
    int64_t m = 0;  // option flag: choice keys 0 = one correct option suffices; numeric keys 1 = interval accepted
    std::optional<QString> n;  // expected numeric answer

    static CevapAnahtariEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    CevapAnahtariEntity getKopya() const { return *this; }
    void setKopya(const CevapAnahtariEntity& diger) { *this = diger; }

    bool isOzelCevapli() const { return h == 1 || h == -1; }
    void isAralikIcindekiDegeriKabulEt(bool deger) { m = deger ? 1 : 0; }
    void isCokluCevapVeya(bool deger) { m = deger ? 0 : 1; }
    // Several correct options, of which one marked alone counts.
    bool isCokluCevapVeya() const;
    // Clears the answer whatever the value.
    void isBos(bool) { h = 0, n = QString(); }

    bool isSecenekIsaretli(int secenek) const;
    void secenekIsaretlemeGuncelle(int secenek);
    static bool isDogruCevapIsaretli(int64_t secenek, int64_t cevap);
    bool isDogruCoktanSecmeli(const std::vector<int64_t>& isaretliler) const;
    bool isDogruSayisal(const QString& cevap) const;
    bool isDogru(const YanitData& yanit, bool isSayisal) const;
    // Scores one answer (or none) against the main and additional entries of one question.
    static DegerlendirmeSonucData degerlendir(const YanitData* yanit,
                                              const std::vector<const CevapAnahtariEntity*>& girdiler,
                                              bool isSayisal);
};
