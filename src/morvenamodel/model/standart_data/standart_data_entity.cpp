#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/standart_data/standart_data_entity.h"

using namespace kayit_json;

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
