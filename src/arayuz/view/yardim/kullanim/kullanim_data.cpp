/*
 * Turns usage-guide steps to and from JSON, nested alternatives included. fromJson reads the plain
 * fields through `tam` and `metin`, which share `bul` for the lookup and throw on a wrong type;
 * one bad item at any depth therefore fails the whole read.
 */
#include "arayuz/view/yardim/kullanim/kullanim_data.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

using Json = nlohmann::ordered_json;

namespace {
// Missing and null look the same to the callers. The pointer refers into j and must not outlive
// it.
const Json* bul(const Json& j, const char* k)
{
    auto it = j.find(k);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

int64_t tam(const Json& j, const char* k)
{
    const Json* v = bul(j, k);
    if (!v)
        return 0;
    // Strict about the type: "5" and 5.0 both throw.
    if (!v->is_number_integer())
        throw std::invalid_argument(std::string("usage guide: not an integer: ") + k);
    return v->get<int64_t>();
}

QString metin(const Json& j, const char* k)
{
    const Json* v = bul(j, k);
    if (!v)
        return {};
    if (!v->is_string())
        throw std::invalid_argument(std::string("usage guide: not a text: ") + k);
    return QString::fromStdString(v->get<std::string>());
}
} // namespace

std::shared_ptr<KullanimData> KullanimData::fromJson(const Json& j)
{
    if (!j.is_object())
        throw std::invalid_argument("usage guide: an item is not an object");
    auto k = std::make_shared<KullanimData>();
    k->id = tam(j, "id");
    k->siraAd = metin(j, "siraAd");
    k->ad = metin(j, "ad");
    k->videoUrl = metin(j, "videoUrl");
    k->ogreticiId = tam(j, "ogreticiId");
    const Json* alt = bul(j, "altGruplar");
    // A step without alternatives needs an empty array here; null or a missing key throws.
    if (!alt || !alt->is_array())
        throw std::invalid_argument("usage guide: missing altGruplar");
    for (const Json& a : *alt)
        k->altGruplar.push_back(fromJson(a));
    return k;
}

Json KullanimData::toJson() const
{
    Json j = Json::object();
    // ordered_json keeps insertion order, so the order of these lines is the order of the keys.
    j["id"] = id;
    j["siraAd"] = siraAd.toStdString();
    j["ad"] = ad.toStdString();
    j["videoUrl"] = videoUrl.toStdString();
    j["ogreticiId"] = ogreticiId;
    Json alt = Json::array();
    for (const auto& a : altGruplar)
        alt.push_back(a->toJson());
    j["altGruplar"] = std::move(alt);
    return j;
}
