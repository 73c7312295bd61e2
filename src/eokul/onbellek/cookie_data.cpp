/*
 * Converts one cached cookie to and from JSON under one-letter keys. toJson and fromJson must use
 * the same key for the same field, or records already in the cache would be read wrongly.
 */
#include "eokul/onbellek/cookie_data.h"

#include "arayuz/io/servis/json_alan.h"

namespace eokul {

namespace {
bool cookieBayrak(const json_alan::Json& j, const char* k)
{
    const json_alan::Json* v = json_alan::bul(j, k);
    if (!v)
        return false;
    // A flag must be a real boolean: the text "true" or the number 1 throws and is not converted.
    if (!v->is_boolean())
        throw json_alan::HataliKayit(std::string("not a flag: ") + k);
    return v->get<bool>();
}
} // namespace

nlohmann::ordered_json CookieData::toJson() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Empty texts are written too, so a saved record carries all seven keys.
    j["a"] = domain.toStdString();
    j["b"] = expires.toStdString();
    j["c"] = httpOnly;
    j["d"] = name.toStdString();
    j["e"] = path.toStdString();
    j["f"] = secure;
    j["g"] = value.toStdString();
    return j;
}

CookieData CookieData::fromJson(const nlohmann::ordered_json& j)
{
    CookieData c;
    c.domain = json_alan::metin(j, "a");
    c.expires = json_alan::metin(j, "b");
    c.httpOnly = cookieBayrak(j, "c");
    c.name = json_alan::metin(j, "d");
    c.path = json_alan::metin(j, "e");
    c.secure = cookieBayrak(j, "f");
    c.value = json_alan::metin(j, "g");
    return c;
}

} // namespace eokul
