#pragma once

#include "arayuz/io/servis/esitleme/dto/esitleme_durum_dto.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <unordered_set>
#include <vector>

// What the service sends back for one table: records to add ("a"), records to update ("b") and ids
// to delete ("c"). The JSON side is in esitleme_sonuc_dto_impl.h.
template <class X>
class EsitlemeSonucDto {
public:
    std::vector<X> eklenecekler;
    std::vector<X> guncellenecekler;
    std::vector<int64_t> silinecekIdler;

    // Sorts the received records by what this device holds (the request part's local rows and ids):
    // an addition of a row that exists here becomes an update (appended to the updates), and an
    // update of a row that does not exist here becomes an addition, so it is not lost once the
    // since-time moves past it. A record whose id comes again later in the reply (additions first,
    // then updates) gives way to the later one, so one reply never writes one id twice.
    void verileriRevizeEt(const EsitlemeDurumDto<X>& durum)
    {
        std::unordered_set<int64_t> yerel = durum.yerelIdler;
        yerel.reserve(yerel.size() + durum.tumLocalKayitlar.size());
        for (const X& kayit : durum.tumLocalKayitlar)
            yerel.insert(kayit.a);

        std::unordered_set<int64_t> sonrakiler;
        std::vector<bool> ekleKalsin(eklenecekler.size()), guncelleKalsin(guncellenecekler.size());
        for (size_t i = guncellenecekler.size(); i-- > 0;)
            guncelleKalsin[i] = sonrakiler.insert(guncellenecekler[i].a).second;
        for (size_t i = eklenecekler.size(); i-- > 0;)
            ekleKalsin[i] = sonrakiler.insert(eklenecekler[i].a).second;

        std::vector<X> ekle, guncelle;
        for (size_t i = 0; i < guncellenecekler.size(); ++i)
            if (guncelleKalsin[i] && yerel.count(guncellenecekler[i].a))
                guncelle.push_back(std::move(guncellenecekler[i]));
        for (size_t i = 0; i < eklenecekler.size(); ++i) {
            if (!ekleKalsin[i])
                continue;
            if (yerel.count(eklenecekler[i].a))
                guncelle.push_back(std::move(eklenecekler[i]));
            else
                ekle.push_back(std::move(eklenecekler[i]));
        }
        for (size_t i = 0; i < guncellenecekler.size(); ++i)
            if (guncelleKalsin[i] && !yerel.count(guncellenecekler[i].a))
                ekle.push_back(std::move(guncellenecekler[i]));
        eklenecekler = std::move(ekle);
        guncellenecekler = std::move(guncelle);
    }

protected:
    // Fills the three lists from a reply part. Throws std::runtime_error (nothing kept) when an
    // element of "a" or "b" is not an object or is refused by the entity, or one of "c" is not a
    // 64-bit integer; a missing, null or non-list key counts as empty.
    void oku(const nlohmann::ordered_json& j);
};
