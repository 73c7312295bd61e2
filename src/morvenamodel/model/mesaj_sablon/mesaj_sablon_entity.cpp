/*
 * Converts a message template to and from JSON with the same five keys in both directions.
 */
#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_entity.h"

// A record without "e" gets 0, which marks it as a user template.
MesajSablonEntity MesajSablonEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    MesajSablonEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = metin(j, "d");
    x.e = tam(j, "e");
    return x;
}

nlohmann::ordered_json MesajSablonEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = yaz(d);
    j["e"] = e;
    return j;
}
