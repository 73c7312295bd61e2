/*
 * Converts a sending record to and from JSON. The recipient d is text even when it is a paper id,
 * so it goes through the text helpers.
 */
#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_entity.h"

SmsGonderimEntity SmsGonderimEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    SmsGonderimEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = metin(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    return x;
}

nlohmann::ordered_json SmsGonderimEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = yaz(d);
    j["e"] = e;
    j["f"] = f;
    return j;
}
