#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <map>
#include <vector>

// How many papers an exam has and the smallest modification time among them.
struct SinavKagitOzeti {
    int64_t sayi = 0;
    int64_t enKucukB = 0;
};

class KagitTablo : public virtual AnaTabloBase<KagitEntity> {
public:
    // The exam's papers with their results, read in two queries.
    virtual std::vector<KagitEntity> listeleFromSinav(int64_t sinavUid) = 0;
    // Papers without results, per exam; an exam without papers has no entry.
    virtual std::map<int64_t, std::vector<KagitEntity>> listeleSinavKagitlari(const std::vector<int64_t>& sinavUidler) = 0;
    // Count and smallest `b` of the papers per exam, in one aggregate query; an exam without
    // papers has no entry.
    virtual std::map<int64_t, SinavKagitOzeti> sinavKagitOzetleri(const std::vector<int64_t>& sinavUidler) = 0;
    // Papers whose number text equals the number's decimal text, with their results.
    virtual std::vector<KagitEntity> listeleFromOgrenciNumara(int64_t numara) = 0;
};
