#pragma once

#include "arayuz/core/entity_base.h"

#include <nlohmann/json_fwd.hpp>

// The link of one question of one course of an exam to a learning outcome (table `o`).
class SinavKazanimEntity : public EntityBase<SinavKazanimEntity> {
public:
    int64_t c = 0;  // exam
    int64_t d = 0;  // course
    int64_t e = 0;  // outcome; 0 = none
    int64_t f = 0;  // question number

    static SinavKazanimEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
};
