#pragma once

#include "arayuz/core/esitlenebilir.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One column of an export layout: a kind of value (1 name, 2 number, 3 class, 4 booklet,
// 5 answers), the course of course-bound answers (0 otherwise), its order among the columns
// and its width in characters.
struct YerlesimAlanData {
    // Widths above this are refused by the editor and cut to it by the export.
    static constexpr int64_t enBuyukGenislik = 10000;

    int64_t a = 0;
    int64_t b = 0;
    int64_t c = 0;
    int64_t d = 0;

    static YerlesimAlanData getYerlesimAlanData(int64_t tur, int64_t dersUid = 0);
    // A value that is missing or not an integer reads as 0.
    static YerlesimAlanData fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;

    // The width as the export uses it: 0 .. enBuyukGenislik.
    int64_t getGenislik() const;

    bool operator==(const YerlesimAlanData&) const = default;
};

// A named export layout. Kept in the preferences store, never in the database.
class YerlesimData : public Esitlenebilir<YerlesimData> {
public:
    int64_t a = 0;
    QString b;
    std::vector<YerlesimAlanData> c;

    // Lenient: a missing or mistyped id reads 0, name empty, fields none (a field element that is
    // not an object is left out).
    static YerlesimData fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    // The compact JSON text of the stored form.
    QString toJsonText() const;

    YerlesimData getKopya() const;
    void setKopya(const YerlesimData& diger);

    // Layouts are the same layout when their ids are equal.
    bool isEsit(const YerlesimData& diger) const override { return a == diger.a; }
};

using YerlesimPtr = std::shared_ptr<YerlesimData>;
