#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A course (table `b`). Built-in courses have ids below 1000 and creation type 1.
class DersEntity : public EntityBase<DersEntity> {
public:
    QString c;      // name
    int64_t d = 0;  // creation type: 1 built-in, 0 user

    static DersEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    DersEntity getKopya() const { return *this; }
    void setKopya(const DersEntity& diger) { *this = diger; }
    bool yeniTipSistem() const { return a < 1000; }
};

// An answer pattern: the option letters printed for a question (table `c`).
class DesenEntity : public EntityBase<DesenEntity> {
public:
    QString c;      // option letters
    int64_t d = 0;  // creation type: 1 built-in, 0 user

    static DesenEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    DesenEntity getKopya() const { return *this; }
    void setKopya(const DesenEntity& diger) { *this = diger; }
};

// A learning outcome (table `e`).
class KazanimEntity : public EntityBase<KazanimEntity> {
public:
    QString c;      // text
    int64_t d = 0;  // outcome group; 0 = none

    static KazanimEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    KazanimEntity getKopya() const { return *this; }
    void setKopya(const KazanimEntity& diger) { *this = diger; }
};

// A group of outcomes (table `y`).
class KazanimGrupEntity : public EntityBase<KazanimGrupEntity> {
public:
    QString c;  // name

    static KazanimGrupEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    KazanimGrupEntity getKopya() const { return *this; }
    void setKopya(const KazanimGrupEntity& diger) { *this = diger; }
};
