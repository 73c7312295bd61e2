#pragma once

#include "arayuz/core/entity_base.h"

#include <QColor>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// A folder of the form list (table `x`) with an optional colour.
class FormKlasorEntity : public EntityBase<FormKlasorEntity> {
public:
    QString c;      // name
    int64_t d = 0;  // red
    int64_t e = 0;  // green
    int64_t f = 0;  // blue
    int64_t g = 0;  // 1 = has a colour

    static FormKlasorEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    FormKlasorEntity getKopya() const { return *this; }
    void setKopya(const FormKlasorEntity& diger) { *this = diger; }
    std::optional<QColor> getRenk() const;
    void setRenk(const std::optional<QColor>& renk);
};

// One form in one folder (table `w`).
class FormKlasorItemEntity : public EntityBase<FormKlasorItemEntity> {
public:
    int64_t c = 0;  // folder
    int64_t d = 0;  // form

    static FormKlasorItemEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
};
