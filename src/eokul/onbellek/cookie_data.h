#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace eokul {

// One cookie of the MEBBIS verification site, as the cache keeps it (keys "a" to "g").
class CookieData {
public:
    CookieData() = default;

    QString domain;    // empty when none
    QString expires;   // "2025-03-05 09:07:02.000Z" for a UTC time; empty when none; information only
    bool httpOnly = false;
    QString name;
    QString path;      // empty when none
    bool secure = false;
    QString value;

    nlohmann::ordered_json toJson() const;
    // Missing texts read as empty and missing flags as false; a value of another type throws.
    static CookieData fromJson(const nlohmann::ordered_json& j);
};

} // namespace eokul
