/*
 * Converts export layouts and their columns to and from JSON, and copies them. Reading goes
 * through small helpers that give a default for a missing or mistyped value instead of throwing,
 * so a damaged entry still yields a layout. Writing uses the same one-letter keys, so a key
 * changed on one side must be changed on the other.
 */
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace {

using YerlesimJson = nlohmann::ordered_json;

// The result points into j, so it is valid only while j lives unchanged.
const YerlesimJson* yerlesimDeger(const YerlesimJson& j, const char* k)
{
    if (!j.is_object())
        return nullptr;
    auto it = j.find(k);
    return it == j.end() ? nullptr : &*it;
}

// Exact 64-bit integers only: a real, a text or an unsigned value beyond int64 reads as 0.
int64_t yerlesimTam(const YerlesimJson& j, const char* k)
{
    const YerlesimJson* v = yerlesimDeger(j, k);
    if (!v)
        return 0;
    // Must come first, because is_number_integer is also true for unsigned values. Without it
    // 18446744073709551615 would wrap to -1 instead of reading as 0.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        return u > uint64_t(std::numeric_limits<int64_t>::max()) ? 0 : int64_t(u);
    }
    if (v->is_number_integer())
        return v->get<int64_t>();
    return 0;
}

QString yerlesimMetin(const YerlesimJson& j, const char* k)
{
    const YerlesimJson* v = yerlesimDeger(j, k);
    if (!v || !v->is_string())
        return {};
    return QString::fromStdString(v->get<std::string>());
}

}  // namespace

YerlesimAlanData YerlesimAlanData::getYerlesimAlanData(int64_t tur, int64_t dersUid)
{
    YerlesimAlanData a;
    a.a = tur;
    a.b = dersUid;
    return a;
}

YerlesimAlanData YerlesimAlanData::fromJson(const nlohmann::ordered_json& j)
{
    YerlesimAlanData a;
    a.a = yerlesimTam(j, "a");
    a.b = yerlesimTam(j, "b");
    a.c = yerlesimTam(j, "c");
    a.d = yerlesimTam(j, "d");
    return a;
}

nlohmann::ordered_json YerlesimAlanData::toJson() const
{
    YerlesimJson j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    return j;
}

// Only the returned value is limited: 12000 gives 10000 and -5 gives 0, while d keeps what was
// stored.
int64_t YerlesimAlanData::getGenislik() const { return std::clamp<int64_t>(d, 0, enBuyukGenislik); }

YerlesimData YerlesimData::fromJson(const nlohmann::ordered_json& j)
{
    YerlesimData y;
    y.a = yerlesimTam(j, "a");
    y.b = yerlesimMetin(j, "b");
    if (const YerlesimJson* alanlar = yerlesimDeger(j, "c"); alanlar && alanlar->is_array())
        for (const YerlesimJson& e : *alanlar)
            if (e.is_object())
                y.c.push_back(YerlesimAlanData::fromJson(e));
    return y;
}

nlohmann::ordered_json YerlesimData::toJson() const
{
    YerlesimJson j;
    j["a"] = a;
    j["b"] = b.toStdString();
    YerlesimJson alanlar = YerlesimJson::array();
    for (const YerlesimAlanData& x : c)
        alanlar.push_back(x.toJson());
    j["c"] = std::move(alanlar);
    return j;
}

QString YerlesimData::toJsonText() const
{
    // An indent of -1 puts everything on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw.
    return QString::fromStdString(toJson().dump(-1, ' ', false, YerlesimJson::error_handler_t::replace));
}

YerlesimData YerlesimData::getKopya() const
{
    YerlesimData y;
    y.setKopya(*this);
    return y;
}

void YerlesimData::setKopya(const YerlesimData& diger)
{
    // The id is copied too, so isEsit holds between a copy and its source. The columns are copied
    // by value and can be edited separately.
    a = diger.a;
    b = diger.b;
    c = diger.c;
}
