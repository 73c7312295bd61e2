#pragma once

#include "arayuz/core/entity_base.h"

#include <nlohmann/json_fwd.hpp>

// The link of an online exam to one student's online-exam account (table `v`). The fields bear their
// synchronisation keys; the table stores them under the opposite letters (column c the exam,
// column d the account).
class SinavOgrenciEntity : public EntityBase<SinavOgrenciEntity> {
public:
    int64_t c = 0;  // online-exam account
    int64_t d = 0;  // exam

    static SinavOgrenciEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    // The same account on the same exam, whatever the ids.
    bool isEsit(const SinavOgrenciEntity& diger) const override { return c == diger.c && d == diger.d; }
};
