/*
 * Writes one table's outgoing changes as JSON text and fills the three reply lists from received
 * JSON. toJson parses the text that toJsonYaz appends, so the two forms agree. Reading gathers
 * everything in local lists, refusing bad records and ids by exception, and moves them into the
 * members only at the end, so a failed read leaves the earlier contents in place.
 */
#pragma once

// The JSON side of the synchronisation records, for the .cpp file that instantiates them.

#include "arayuz/io/servis/esitleme/dto/esitleme_durum_dto.h"
#include "arayuz/io/servis/esitleme/dto/esitleme_sonuc_dto.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

namespace esitleme_dto {

using Json = nlohmann::ordered_json;

class HataliCevap : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 64-bit signed id; unsigned values above its range and reals are refused.
inline int64_t id(const Json& deger)
{
    // is_number_integer() is true for unsigned values as well, so this test has to come first.
    if (deger.is_number_unsigned()) {
        // Compared before the cast, which would turn 9223372036854775808 into a negative id.
        if (deger.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            throw HataliCevap("id out of range");
        return int64_t(deger.get<uint64_t>());
    }
    if (!deger.is_number_integer())
        throw HataliCevap("id is not an integer");
    return deger.get<int64_t>();
}

template <class X>
void kayitlariOku(const Json& j, const char* anahtar, std::vector<X>& hedef)
{
    auto it = j.find(anahtar);
    if (it == j.end() || !it->is_array())
        return;
    hedef.reserve(it->size());
    for (const Json& oge : *it) {
        if (!oge.is_object())
            throw HataliCevap(std::string("record is not an object: ") + anahtar);
        X kayit = X::fromJson(oge);
        // Record ids start at 1, so an `a` of 0 or below ends the whole read.
        if (kayit.a < 1)
            throw HataliCevap(std::string("record without an id: ") + anahtar);
        hedef.push_back(std::move(kayit));
    }
}

}  // namespace esitleme_dto

template <class X>
nlohmann::ordered_json EsitlemeDurumDto<X>::toJson() const
{
    std::string metin;
    toJsonYaz(metin);
    return nlohmann::ordered_json::parse(metin);
}

template <class X>
void EsitlemeDurumDto<X>::toJsonYaz(std::string& cikti) const
{
    // Deleted ids 4 and 9 with no records append {"a":[4,9],"b":[]}; both keys are written even
    // when their lists are empty.
    cikti += "{\"a\":[";
    for (size_t i = 0; i < silinenIdler.size(); ++i) {
        if (i)
            cikti += ',';
        cikti += std::to_string(silinenIdler[i]);
    }
    cikti += "],\"b\":[";
    for (size_t i = 0; i < gidecekKayitlar.size(); ++i) {
        if (i)
            cikti += ',';
        cikti += gidecekKayitlar[i].toJson().dump();
    }
    cikti += "]}";
}

template <class X>
void EsitlemeSonucDto<X>::oku(const nlohmann::ordered_json& j)
{
    using namespace esitleme_dto;
    if (!j.is_object())
        throw HataliCevap("reply part is not an object");
    std::vector<X> ekle, guncelle;
    std::vector<int64_t> sil;
    kayitlariOku(j, "a", ekle);
    kayitlariOku(j, "b", guncelle);
    if (auto it = j.find("c"); it != j.end() && it->is_array()) {
        sil.reserve(it->size());
        for (const Json& oge : *it)
            sil.push_back(id(oge));
    }
    eklenecekler = std::move(ekle);
    guncellenecekler = std::move(guncelle);
    silinecekIdler = std::move(sil);
}
