#pragma once

#include "arayuz/core/entity_base.h"

#include <nlohmann/json_fwd.hpp>

// A marker that one built-in item is in use (table `z`).
class StandartDataEntity : public EntityBase<StandartDataEntity> {
public:
    int64_t c = 0;  // kind: 1 form, 2 course, 3 answer pattern, 4 message template
    int64_t d = 0;  // the built-in item's id

    static StandartDataEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
};
