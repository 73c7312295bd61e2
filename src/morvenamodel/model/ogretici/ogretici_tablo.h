/*
 * Declares the tutorial tables as abstract interfaces, plus a mixin that answers the two tutorial
 * lookups by handing a condition and one bound value to listeleBase. The storage class comes in as
 * the template argument, so the same conditions serve each base that offers that call.
 */
#pragma once

#include "morvenamodel/model/ogretici/ogretici_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"
#include "morvenamodel/tablo/sql_deger.h"

#include <QString>

#include <vector>

// Storage-neutral contracts of the four tutorial tables.
class OgreticiGrupTablo : public virtual AnaTabloBase<OgreticiGrupEntity> {};

class OgreticiTablo : public virtual AnaTabloBase<OgreticiEntity> {
public:
    virtual std::vector<OgreticiEntity> listeleFromGrup(int64_t grupUid) = 0;
    virtual std::vector<OgreticiEntity> listeleFromSurum(const QString& surum) = 0;
};

class OgreticiAdimTablo : public virtual AnaTabloBase<OgreticiAdimEntity> {
public:
    virtual std::vector<OgreticiAdimEntity> listeleFromOgretici(int64_t ogreticiUid) = 0;
};

class OgreticiResimTablo : public virtual AnaTabloBase<OgreticiResimEntity> {};

// The tutorial queries over any table base that lists by condition.
template <class Base>
class OgreticiTabloMixin : public Base, public virtual OgreticiTablo {
public:
    using Base::Base;

    std::vector<OgreticiEntity> listeleFromGrup(int64_t grupUid) override
    {
        return this->listeleBase(false, "c=?", {SqlDeger(grupUid)});
    }
    // The version is compared as a whole text, so asking for 1.2 does not list the tutorials of
    // 1.2.1.
    std::vector<OgreticiEntity> listeleFromSurum(const QString& surum) override
    {
        return this->listeleBase(false, "f=?", {SqlDeger(surum)});
    }
};
