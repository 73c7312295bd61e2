/*
 * Converts one form field to a JSON object of two texts and back; both directions must keep the
 * same two keys.
 */
#include "eokul/onbellek/state_data.h"

#include "arayuz/io/servis/json_alan.h"

namespace eokul {

nlohmann::ordered_json StateData::toJson() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["a"] = ad.toStdString();
    j["b"] = value.toStdString();
    return j;
}

StateData StateData::fromJson(const nlohmann::ordered_json& j)
{
    return StateData(json_alan::metin(j, "a"), json_alan::metin(j, "b"));
}

} // namespace eokul
