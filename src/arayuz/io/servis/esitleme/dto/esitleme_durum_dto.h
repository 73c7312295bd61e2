#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// What one table tells the service in a synchronisation request: the ids deleted here ("a") and the
// rows changed here ("b"). The list of every local row is kept beside them for adjusting the reply and
// never goes on the wire. X is an entity with an id `a`, a modification time `b` and toJson.
// The JSON side is in esitleme_durum_dto_impl.h, instantiated where the entities are known.
template <class X>
class EsitlemeDurumDto {
public:
    std::vector<int64_t> silinenIdler;
    std::vector<X> gidecekKayitlar;
    std::vector<X> tumLocalKayitlar;
    // Ids known to be held here without their rows being read (those the reply names).
    std::unordered_set<int64_t> yerelIdler;

    // {"a": deleted ids, "b": records to send}.
    nlohmann::ordered_json toJson() const;
    // The same object appended as JSON text, without building it in memory first.
    void toJsonYaz(std::string& cikti) const;

    void setTumLocalKayitlar(std::vector<X> kayitlar) { tumLocalKayitlar = std::move(kayitlar); }

    // The local rows changed at or after the since-time, in the order read.
    std::vector<X> getListe(int64_t sinceUtc) const
    {
        std::vector<X> liste;
        for (const X& kayit : tumLocalKayitlar)
            if (kayit.b >= sinceUtc)
                liste.push_back(kayit);
        return liste;
    }

    void setSunucuyaGidecekKayitlar(int64_t sinceUtc)
    {
        for (const X& kayit : tumLocalKayitlar)
            if (kayit.b >= sinceUtc)
                gidecekKayitlar.push_back(kayit);
    }
};
