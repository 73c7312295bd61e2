/*
 * Interface of the exam and account link table, adding a listing by exam.
 */
#pragma once

#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <vector>

class SinavOgrenciTablo : public virtual AnaTabloBase<SinavOgrenciEntity> {
public:
    virtual std::vector<SinavOgrenciEntity> listeleFromSinav(int64_t sinavUid) = 0;
};
