/*
 * Converts a school's own fields to and from JSON and copies schools. The students stay out of the
 * JSON, while getKopya copies them one by one through their own getKopya, so the copy shares no
 * list with the source.
 */
#include "morvenamodel/model/okul/okul_entity.h"

#include "morvenamodel/model/kayit_json.h"

OkulEntity OkulEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    OkulEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    return x;
}

nlohmann::ordered_json OkulEntity::toJson() const
{
    nlohmann::ordered_json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c.toStdString();
    return j;
}

OkulEntity OkulEntity::getKopya() const
{
    OkulEntity x;
    x.a = a;
    x.b = b;
    x.c = c;
    x.ogrenciler.reserve(ogrenciler.size());
    for (const auto& o : ogrenciler)
        x.ogrenciler.push_back(o.getKopya());
    return x;
}

void OkulEntity::setKopya(const OkulEntity& diger)
{
    a = diger.a;
    b = diger.b;
    c = diger.c;
}
