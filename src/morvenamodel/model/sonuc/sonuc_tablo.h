#pragma once

#include "morvenamodel/model/sonuc/sonuc_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <vector>

class SonucTablo : public virtual AnaTabloBase<SonucEntity> {
public:
    virtual std::vector<SonucEntity> listeleFromKagit(int64_t kagitUid) = 0;
    virtual std::vector<SonucEntity> listeleFromSinav(int64_t sinavUid) = 0;
    // Moves the results of one course to another (merging courses).
    virtual bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) = 0;
};
