#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_entity.h"

using namespace kayit_json;

SmsGonderimEntity SmsGonderimEntity::fromJson(const Json& j)
{
    SmsGonderimEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = metin(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    return x;
}

Json SmsGonderimEntity::toJson() const
{
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = yaz(d);
    j["e"] = e;
    j["f"] = f;
    return j;
}
