#pragma once

#include "morvenamodel/model/okul/okul_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <optional>

class OkulTablo : public virtual AnaTabloBase<OkulEntity> {
public:
    virtual std::optional<OkulEntity> getirFromAd(const QString& ad) = 0;
    // Moves the exams and students of one school to another (merging schools); all or nothing.
    virtual bool eskiKayitlariYeniUidIleGuncelle(int64_t eskiOkulUid, int64_t yeniOkulUid) = 0;
};
