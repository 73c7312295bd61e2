#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A record of one result message or report card sent (table `p`).
class SmsGonderimEntity : public EntityBase<SmsGonderimEntity> {
public:
    int64_t c = 0;  // exam
    QString d;      // recipient: phone number (kinds 1, 2) or paper id (kinds 3 to 7)
    int64_t e = 0;  // kind of sending
    int64_t f = 0;  // time of sending, UTC seconds

    static SmsGonderimEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
};
