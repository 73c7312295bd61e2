/*
 * Interface of the exam table, adding a listing by school to the common table operations.
 */
#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <vector>

class SinavTablo : public virtual AnaTabloBase<SinavEntity> {
public:
    virtual std::vector<SinavEntity> listeleFromOkul(int64_t okulUid) = 0;
};
