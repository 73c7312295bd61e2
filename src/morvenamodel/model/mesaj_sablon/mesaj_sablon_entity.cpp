#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_entity.h"
#include "morvenamodel/model/sms_api/sms_api_entity.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_entity.h"
#include "morvenamodel/model/standart_data/standart_data_entity.h"

using namespace kayit_json;

MesajSablonEntity MesajSablonEntity::fromJson(const Json& j)
{
    MesajSablonEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = metin(j, "d");
    x.e = tam(j, "e");
    return x;
}

Json MesajSablonEntity::toJson() const
{
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = yaz(d);
    j["e"] = e;
    return j;
}

SmsApiEntity SmsApiEntity::fromJson(const Json& j)
{
    SmsApiEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = tam(j, "d");
    x.e = metin(j, "e");
    return x;
}

Json SmsApiEntity::toJson() const
{
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = d;
    j["e"] = yaz(e);
    return j;
}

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

StandartDataEntity StandartDataEntity::fromJson(const Json& j)
{
    StandartDataEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = tam(j, "d");
    return x;
}

Json StandartDataEntity::toJson() const
{
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    return j;
}
