#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <cstdint>

// The tutorial records of the system database. They are refreshed from the maker's catalogue and
// carry no deletion markers.

// A tutorial group (table `a`).
class OgreticiGrupEntity : public EntityBase<OgreticiGrupEntity> {
public:
    QString c;      // the group's text
    int64_t d = 0;  // carried for the tutorial screens
};

// A tutorial (table `b`).
class OgreticiEntity : public EntityBase<OgreticiEntity> {
public:
    int64_t c = 0;  // its tutorial group
    QString d;      // title; lists sort by it
    QString e;      // explanation
    QString f;      // the application version that introduced it
    QString g;      // video address; no video button when empty
    int64_t h = 0;
    int64_t k = 0;  // kind: the section of the tutorial screens
    int64_t l = 0;
    QString m;      // a further searchable text

    // Whether the search text occurs in e, d or m, letter case aside; an empty text matches all.
    bool isEslesiyor(const QString& arama) const;
};

// A tutorial step (table `c`).
class OgreticiAdimEntity : public EntityBase<OgreticiAdimEntity> {
public:
    int64_t c = 0;  // its tutorial
    int64_t d = 0;
    int64_t e = 0;
};

// A tutorial picture (table `d`).
class OgreticiResimEntity : public EntityBase<OgreticiResimEntity> {
public:
    int64_t c = 0;
    int64_t d = 0;
    QString e;  // caption
};
