/*
 * Interface of the exam group table; a lookup by name without a match gives nullopt.
 */
#pragma once

#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

class SinavGrupTablo : public virtual AnaTabloBase<SinavGrupEntity> {
public:
    virtual std::optional<SinavGrupEntity> getirFromAd(const QString& ad) = 0;
};
