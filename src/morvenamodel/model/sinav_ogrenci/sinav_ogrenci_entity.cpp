/*
 * Converts an exam and account link to and from JSON. Here keys and fields match letter for
 * letter; only the table crosses c and d.
 */
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_entity.h"

#include "morvenamodel/model/kayit_json.h"

SinavOgrenciEntity SinavOgrenciEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    SinavOgrenciEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = tam(j, "d");
    return x;
}

nlohmann::ordered_json SinavOgrenciEntity::toJson() const
{
    nlohmann::ordered_json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    return j;
}
