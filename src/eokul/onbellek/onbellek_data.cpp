/*
 * Turns the cache record into a JSON object with one-letter keys and back. Cookies and states
 * convert themselves, and both directions must use the same keys for a stored record to stay
 * readable.
 */
#include "eokul/onbellek/onbellek_data.h"

#include "arayuz/io/servis/json_alan.h"

namespace eokul {

nlohmann::ordered_json OnBellekData::toJson() const
{
    using Json = nlohmann::ordered_json;
    Json j = Json::object();
    j["a"] = durum;
    Json b = Json::array();
    for (const CookieData& c : cookieler)
        b.push_back(c.toJson());
    j["b"] = std::move(b);
    j["c"] = zaman;
    Json d = Json::array();
    for (const StateData& s : stateler)
        d.push_back(s.toJson());
    j["d"] = std::move(d);
    j["e"] = eokulIslemType;
    return j;
}

OnBellekData OnBellekData::fromJson(const nlohmann::ordered_json& j)
{
    OnBellekData o;
    o.durum = int(json_alan::tam(j, "a"));
    // Kept at 64 bits, unlike the two int fields: seconds since 1970 outgrow a signed 32-bit int
    // in 2038.
    o.zaman = json_alan::tam(j, "c");
    o.eokulIslemType = int(json_alan::tam(j, "e"));
    for (const auto& c : json_alan::listeVeyaBos(j, "b"))
        o.cookieler.push_back(CookieData::fromJson(c));
    for (const auto& s : json_alan::listeVeyaBos(j, "d"))
        o.stateler.push_back(StateData::fromJson(s));
    return o;
}

} // namespace eokul
