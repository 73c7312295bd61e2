/*
 * Converts folders and folder items to and from JSON under their member letters, and translates a
 * folder's optional colour between QColor and three stored channels plus a flag. The flag g
 * decides whether the channels count at all.
 */
#include "morvenamodel/model/form_klasor/form_klasor_entity.h"

#include "morvenamodel/model/kayit_json.h"

FormKlasorEntity FormKlasorEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    FormKlasorEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = tam(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    x.g = tam(j, "g");
    return x;
}

nlohmann::ordered_json FormKlasorEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = d;
    j["e"] = e;
    j["f"] = f;
    j["g"] = g;
    return j;
}

std::optional<QColor> FormKlasorEntity::getRenk() const
{
    // The flag tells black from no colour: 0, 0, 0 with g at 1 is black, with g at 0 it is none.
    if (g != 1)
        return std::nullopt;
    // QColor accepts channels from 0 to 255, so the mask keeps the low byte: 300 becomes 44. The
    // alpha is fixed at 90 of 255.
    return QColor(int(d & 0xFF), int(e & 0xFF), int(f & 0xFF), 0x5A);
}

void FormKlasorEntity::setRenk(const std::optional<QColor>& renk)
{
    if (!renk) {
        d = e = f = g = 0;
        return;
    }
    // The alpha of the given colour is not stored; getRenk puts its own in.
    d = renk->red();
    e = renk->green();
    f = renk->blue();
    g = 1;
}

FormKlasorItemEntity FormKlasorItemEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    FormKlasorItemEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = tam(j, "d");
    return x;
}

nlohmann::ordered_json FormKlasorItemEntity::toJson() const
{
    nlohmann::ordered_json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    return j;
}
