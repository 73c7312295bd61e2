#pragma once

#include "eokul/onbellek/cookie_data.h"
#include "eokul/onbellek/state_data.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace eokul {

// The one cached record of a MEBBIS verification (keys "a" to "e").
class OnBellekData {
public:
    OnBellekData() = default;

    int durum = 0;                       // 1 code due, 2 let in, 0 neither
    std::vector<CookieData> cookieler;
    int64_t zaman = 0;                   // UTC seconds of saving
    std::vector<StateData> stateler;
    int eokulIslemType = 0;              // 0 automatic, 1 manual

    nlohmann::ordered_json toJson() const;
    // Missing numbers read as 0; a "b" or "d" that is not a list leaves that list empty; a value
    // of another type throws.
    static OnBellekData fromJson(const nlohmann::ordered_json& j);
};

} // namespace eokul
