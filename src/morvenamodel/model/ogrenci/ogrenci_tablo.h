/*
 * Adds listing by school to the generic table interface, independent of the storage used.
 */
#pragma once

#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <vector>

class OgrenciTablo : public virtual AnaTabloBase<OgrenciEntity> {
public:
    virtual std::vector<OgrenciEntity> listeleFromOkul(int64_t okulUid) = 0;
};
