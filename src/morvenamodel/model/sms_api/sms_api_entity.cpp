/*
 * Converts an SMS provider account to and from JSON. The settings in e travel as the enciphered
 * text they are; nothing here deciphers them.
 */
#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/sms_api/sms_api_entity.h"

SmsApiEntity SmsApiEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    SmsApiEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = tam(j, "d");
    x.e = metin(j, "e");
    return x;
}

nlohmann::ordered_json SmsApiEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = d;
    j["e"] = yaz(e);
    return j;
}
