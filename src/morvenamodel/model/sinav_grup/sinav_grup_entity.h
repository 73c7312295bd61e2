#pragma once

#include "arayuz/core/entity_base.h"

#include <QColor>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// An exam group (table `n`): a name and an optional colour.
class SinavGrupEntity : public EntityBase<SinavGrupEntity> {
public:
    QString c;      // name
    int64_t d = 0;  // dim flag, only kept and synchronised
    int64_t e = 0;  // red
    int64_t f = 0;  // green
    int64_t g = 0;  // blue
    int64_t h = 0;  // 1 = has a colour

    static SinavGrupEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    SinavGrupEntity getKopya() const { return *this; }
    void setKopya(const SinavGrupEntity& diger) { *this = diger; }

    // Shown with alpha 0x5A; the stored alpha is not kept.
    std::optional<QColor> getRenk() const;
    void setRenk(const std::optional<QColor>& renk);
};
