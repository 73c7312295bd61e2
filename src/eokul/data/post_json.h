#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace eokul {

// The body of an e-Okul page method: keys and values position by position, encoded as
// {"Keys": [...], "Degerler": [...]} in this order. Values are texts, whole numbers or booleans.
class PostJson {
public:
    PostJson() = default;

    std::vector<QString> keys;
    std::vector<nlohmann::ordered_json> degerler;

    void ekle(const QString& anahtar, nlohmann::ordered_json deger);
    nlohmann::ordered_json toJson() const;
    // The JSON text, compact, as the page methods take it.
    QByteArray toMetin() const;

    // {"Keys":["state"],"Degerler":["-1"]}: the body of the parent-phone page methods.
    static PostJson getFromViruTelefon();
};

} // namespace eokul
