#pragma once

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <optional>
#include <vector>

class CevapAnahtariTablo : public virtual AnaTabloBase<CevapAnahtariEntity> {
public:
    virtual std::vector<CevapAnahtariEntity> listeleFromSinav(int64_t sinavUid) = 0;
    virtual bool silFromSinav(int64_t sinavUid) = 0;
    virtual bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) = 0;
    // The first entry of the question with that numeric text (word null) or that answer word.
    virtual std::optional<CevapAnahtariEntity> getOzelCevapAnahtariEntity(
        int64_t dersUid, int64_t kitapcik, const std::optional<QString>& sayisalCevap, int64_t sinavUid,
        int64_t soruNo, std::optional<int64_t> cevap) = 0;
};
