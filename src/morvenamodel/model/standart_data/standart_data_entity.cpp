/*
 * Converts marker records to and from JSON under one-letter keys; a key missing from either
 * direction would lose that field on a round trip.
 */
#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/standart_data/standart_data_entity.h"

StandartDataEntity StandartDataEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    StandartDataEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = tam(j, "d");
    return x;
}

nlohmann::ordered_json StandartDataEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    return j;
}
