/*
 * Converts the four named record types to JSON and back through one reader and one writer
 * template, with the public methods merely choosing the type. The JSON keys are the member
 * letters, so a new field has to be added to both templates.
 */
#include "morvenamodel/model/ders/ders_entity.h"

#include "morvenamodel/model/kayit_json.h"

namespace {

template <class X>
X adliOku(const kayit_json::Json& j)
{
    X x;
    x.a = kayit_json::tam(j, "a");
    x.b = kayit_json::tam(j, "b");
    x.c = kayit_json::metin(j, "c");
    // A group has no d, so the key is neither looked up here nor written by adliYaz.
    if constexpr (requires { x.d; })
        x.d = kayit_json::tam(j, "d");
    return x;
}

template <class X>
kayit_json::Json adliYaz(const X& x)
{
    kayit_json::Json j;
    j["a"] = x.a;
    j["b"] = x.b;
    // toStdString yields UTF-8, the encoding nlohmann::json requires of its strings.
    j["c"] = x.c.toStdString();
    if constexpr (requires { x.d; })
        j["d"] = x.d;
    return j;
}

}  // namespace

DersEntity DersEntity::fromJson(const nlohmann::ordered_json& j) { return adliOku<DersEntity>(j); }
nlohmann::ordered_json DersEntity::toJson() const { return adliYaz(*this); }
DesenEntity DesenEntity::fromJson(const nlohmann::ordered_json& j) { return adliOku<DesenEntity>(j); }
nlohmann::ordered_json DesenEntity::toJson() const { return adliYaz(*this); }
KazanimEntity KazanimEntity::fromJson(const nlohmann::ordered_json& j) { return adliOku<KazanimEntity>(j); }
nlohmann::ordered_json KazanimEntity::toJson() const { return adliYaz(*this); }
KazanimGrupEntity KazanimGrupEntity::fromJson(const nlohmann::ordered_json& j)
{
    return adliOku<KazanimGrupEntity>(j);
}
nlohmann::ordered_json KazanimGrupEntity::toJson() const { return adliYaz(*this); }
