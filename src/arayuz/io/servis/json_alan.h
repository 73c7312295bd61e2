#pragma once

// Reading reply records, for the service layer's .cpp files only (it pulls in the JSON library).
// A missing key or null reads as 0 or the empty text; a value of another type throws, which
// fails the whole reply.

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace json_alan {

using Json = nlohmann::ordered_json;

struct HataliKayit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline Json nesne(const std::string& metin)
{
    Json j;
    try {
        j = Json::parse(metin);
    } catch (const Json::parse_error& e) {
        // The message would quote the text; replies never reach the log.
        throw HataliKayit("record is not JSON (byte " + std::to_string(e.byte) + ")");
    }
    if (!j.is_object())
        throw HataliKayit("record is not an object");
    return j;
}

inline const Json* bul(const Json& j, const char* k)
{
    if (!j.is_object())
        throw HataliKayit("record is not an object");
    auto it = j.find(k);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

inline int64_t tam(const Json& j, const char* k)
{
    const Json* v = bul(j, k);
    if (!v)
        return 0;
    if (!v->is_number_integer())
        throw HataliKayit(std::string("not an integer: ") + k);
    return v->get<int64_t>();
}

inline QString metin(const Json& j, const char* k)
{
    const Json* v = bul(j, k);
    if (!v)
        return {};
    if (!v->is_string())
        throw HataliKayit(std::string("not a text: ") + k);
    return QString::fromStdString(v->get<std::string>());
}

// A required list: absent or not a list throws.
inline const Json& liste(const Json& j, const char* k)
{
    const Json* v = bul(j, k);
    if (!v || !v->is_array())
        throw HataliKayit(std::string("missing list: ") + k);
    return *v;
}

// A lenient list: absent or not a list reads as empty.
inline Json listeVeyaBos(const Json& j, const char* k)
{
    const Json* v = bul(j, k);
    return v && v->is_array() ? *v : Json::array();
}

inline std::vector<int64_t> tamListe(const Json& l)
{
    std::vector<int64_t> s;
    for (const Json& e : l) {
        if (!e.is_number_integer())
            throw HataliKayit("list element is not an integer");
        s.push_back(e.get<int64_t>());
    }
    return s;
}

inline std::string u8(const QString& s) { return s.toStdString(); }

} // namespace json_alan
