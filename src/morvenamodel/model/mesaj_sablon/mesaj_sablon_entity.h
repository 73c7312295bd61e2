#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A message template (table `r`). The five built-in templates have ids 1 to 5.
class MesajSablonEntity : public EntityBase<MesajSablonEntity> {
public:
    QString c;      // name
    QString d;      // text with placeholders
    int64_t e = 0;  // creation type: 1 built-in, 0 user

    static MesajSablonEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    MesajSablonEntity getKopya() const { return *this; }
    void setKopya(const MesajSablonEntity& diger) { *this = diger; }
};
