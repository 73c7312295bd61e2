#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

// An SMS provider account (table `u`). Its settings `e` are the provider's enciphered JSON, kept
// byte for byte; the record never sees them in the clear.
class SmsApiEntity : public EntityBase<SmsApiEntity> {
public:
    QString c;      // name
    int64_t d = 0;  // provider
    QString e;      // enciphered settings

    static SmsApiEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    SmsApiEntity getKopya() const { return *this; }
    void setKopya(const SmsApiEntity& diger) { *this = diger; }
};
