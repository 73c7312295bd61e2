#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace eokul {

// One hidden field of the verification page's form (keys "a" and "b").
class StateData {
public:
    StateData() = default;
    StateData(QString ad, QString value) : ad(std::move(ad)), value(std::move(value)) {}

    QString ad;
    QString value;

    nlohmann::ordered_json toJson() const;
    static StateData fromJson(const nlohmann::ordered_json& j);
    bool operator==(const StateData&) const = default;
};

} // namespace eokul
