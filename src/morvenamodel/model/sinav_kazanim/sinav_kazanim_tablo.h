/*
 * Interface of the outcome link table: listing by exam, and moving links from an old course id to
 * a new one.
 */
#pragma once

#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <vector>

class SinavKazanimTablo : public virtual AnaTabloBase<SinavKazanimEntity> {
public:
    virtual std::vector<SinavKazanimEntity> listeleFromSinav(int64_t sinavUid) = 0;
    virtual bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) = 0;
};
