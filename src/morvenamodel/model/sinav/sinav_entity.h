#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

// An exam (table `m`). Its keys, papers, results, links and sending records carry its id and go
// with it when it is deleted.
class SinavEntity : public EntityBase<SinavEntity> {
public:
    QString c;                     // name
    int64_t d = 0;                 // school
    int64_t e = 0;                 // optical form
    int64_t f = 0;                 // exam group; below 1 = none
    int64_t g = 0;                 // wrong answers that cancel one correct; 0 = none
    int64_t h = 0;                 // number of questions
    int64_t k = 0;                 // 1 = archived
    int64_t l = 0;                 // exam date, UTC seconds
    int64_t m = 0;                 // online state: 0 none, 1 published, 2 results announced
    int64_t n = 0;                 // online start
    int64_t o = 0;                 // online end
    std::optional<QString> p;      // question file link
    int64_t r = 0;                 // online duration, minutes
    std::optional<int64_t> s = 0;  // 1 = open to every online account
    std::optional<QString> t;      // solutions link

    // Display counters of the exam list, not stored.
    int64_t kagitSayisi = 0;
    int64_t sonKagitZamani = 0;

    static SinavEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    SinavEntity getKopya() const;
    void setKopya(const SinavEntity& diger);
    void isOnlineKesfedilebilir(bool deger) { s = deger ? 1 : 0; }
};
