/*
 * Converts an exam group to and from JSON and maps its optional colour onto four integer fields.
 */
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include "morvenamodel/model/kayit_json.h"

SinavGrupEntity SinavGrupEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    SinavGrupEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = tam(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    x.g = tam(j, "g");
    x.h = tam(j, "h");
    return x;
}

nlohmann::ordered_json SinavGrupEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = d;
    j["e"] = e;
    j["f"] = f;
    j["g"] = g;
    j["h"] = h;
    return j;
}

std::optional<QColor> SinavGrupEntity::getRenk() const
{
    // The flag decides, not the components, so a black group (h 1, the rest 0) differs from one
    // without a colour.
    if (h != 1)
        return std::nullopt;
    // The mask keeps each component within QColor's 0 to 255: a stored 300 becomes 44.
    return QColor(int(e & 0xFF), int(f & 0xFF), int(g & 0xFF), 0x5A);
}

void SinavGrupEntity::setRenk(const std::optional<QColor>& renk)
{
    // Clearing the components too leaves no trace of the old colour in the record.
    if (!renk) {
        h = e = f = g = 0;
        return;
    }
    h = 1;
    e = renk->red();
    f = renk->green();
    g = renk->blue();
}
