/*
 * Converts net records to and from JSON, reading the ids with tam and the score and nets with
 * reel.
 */
#include "morvenamodel/model/tyt_net/tyt_net_entity.h"

#include "morvenamodel/model/kayit_json.h"

TytNetEntity TytNetEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    TytNetEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = reel(j, "d");
    x.e = reel(j, "e");
    x.f = reel(j, "f");
    x.g = reel(j, "g");
    x.h = reel(j, "h");
    return x;
}

nlohmann::ordered_json TytNetEntity::toJson() const
{
    // ordered_json keeps insertion order, so the keys come out as `a` to `h`.
    nlohmann::ordered_json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    j["e"] = e;
    j["f"] = f;
    j["g"] = g;
    j["h"] = h;
    return j;
}
