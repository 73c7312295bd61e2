/*
 * Collects names and values and writes them as two parallel arrays, in which a value belongs to
 * the name at the same index.
 */
#include "eokul/data/post_json.h"

namespace eokul {

void PostJson::ekle(const QString& anahtar, nlohmann::ordered_json deger)
{
    // Both lists grow together here. A repeated name is not merged but gives a second entry.
    keys.push_back(anahtar);
    degerler.push_back(std::move(deger));
}

nlohmann::ordered_json PostJson::toJson() const
{
    nlohmann::ordered_json k = nlohmann::ordered_json::array();
    for (const QString& a : keys)
        k.push_back(a.toStdString());
    nlohmann::ordered_json d = nlohmann::ordered_json::array();
    for (const auto& v : degerler)
        d.push_back(v);
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["Keys"] = std::move(k);
    j["Degerler"] = std::move(d);
    return j;
}

QByteArray PostJson::toMetin() const { return QByteArray::fromStdString(toJson().dump()); }

PostJson PostJson::getFromViruTelefon()
{
    PostJson p;
    // Gives {"Keys":["state"],"Degerler":["-1"]}, with the value as a text.
    p.ekle(QStringLiteral("state"), "-1");
    return p;
}

} // namespace eokul
