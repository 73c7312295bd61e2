/*
 * Converts an outcome link to and from JSON under its field letters. All its fields are integers,
 * so they are written directly, without a text helper.
 */
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_entity.h"

#include "morvenamodel/model/kayit_json.h"

SinavKazanimEntity SinavKazanimEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    SinavKazanimEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = tam(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    return x;
}

nlohmann::ordered_json SinavKazanimEntity::toJson() const
{
    nlohmann::ordered_json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    j["e"] = e;
    j["f"] = f;
    return j;
}
