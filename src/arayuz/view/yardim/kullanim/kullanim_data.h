#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// The state of one usage-guide step.
enum class GerceklesmeDurumType { yapildi, yapilmadi, bilinmiyor };

// One step of the usage guide, or one alternative of a step.
class KullanimData {
public:
    GerceklesmeDurumType durum = GerceklesmeDurumType::yapilmadi;  // never written or read
    int64_t id = 0;         // links a downloaded step to the built-in step of the same number
    QString siraAd;         // order label such as "1)"
    QString ad;
    QString videoUrl;
    int64_t ogreticiId = 0; // the step's tutorial in the system database
    std::vector<std::shared_ptr<KullanimData>> altGruplar;

    // Missing or null values take the defaults; "altGruplar" must be present. A value of the wrong
    // JSON type throws std::invalid_argument.
    static std::shared_ptr<KullanimData> fromJson(const nlohmann::ordered_json& j);
    // The six keys in order, the alternatives nested.
    nlohmann::ordered_json toJson() const;
};
