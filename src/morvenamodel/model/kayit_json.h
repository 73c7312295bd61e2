#pragma once

// The stored-record side of the JSON codec: synchronisation and design-file maps of the entities.
// For .cpp files only (it pulls in the JSON library). A missing key or null reads as 0, 0.0 or the
// empty text; a present value of another kind throws json_alan::HataliKayit. Reals and integers stay
// apart: a real key refuses an integer value.

#include "arayuz/io/servis/json_alan.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kayit_json {

using Json = nlohmann::ordered_json;
using json_alan::HataliKayit;
using json_alan::metin;
using json_alan::tam;

inline double reel(const Json& j, const char* k)
{
    const Json* v = json_alan::bul(j, k);
    if (!v)
        return 0.0;
    if (!v->is_number_float())
        throw HataliKayit(std::string("not a real: ") + k);
    return v->get<double>();
}

inline Json yaz(const QString& s) { return s.toStdString(); }
inline Json yaz(const std::optional<QString>& s) { return s ? Json(s->toStdString()) : Json(nullptr); }
inline Json yaz(const std::optional<int64_t>& s) { return s ? Json(*s) : Json(nullptr); }

}  // namespace kayit_json
