#pragma once

#include "arayuz/core/entity_base.h"

#include <nlohmann/json_fwd.hpp>

// A student's diploma score and nets of the four first-stage tests (table `t`); the nets are reals.
class TytNetEntity : public EntityBase<TytNetEntity> {
public:
    int64_t c = 0;    // student
    double d = 0.0;   // diploma score
    double e = 0.0;   // Turkish
    double f = 0.0;   // mathematics
    double g = 0.0;   // social sciences
    double h = 0.0;   // science

    static TytNetEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    void setKopya(const TytNetEntity& diger) { *this = diger; }
};
