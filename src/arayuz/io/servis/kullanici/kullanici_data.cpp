/*
 * Writes the user record as JSON and reads it back, keys a to f; kayitAnahtari is not part of the
 * text, so whoever loads a stored record sets it afterwards.
 */
#include "arayuz/io/servis/kullanici/kullanici_data.h"

#include "arayuz/io/servis/json_alan.h"

std::string KullaniciData::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = a;
    j["b"] = u8(b);
    j["c"] = u8(c);
    j["d"] = u8(d);
    j["e"] = u8(e);
    j["f"] = f;
    return j.dump();
}

KullaniciData KullaniciData::getFromJson(const std::string& metin)
{
    using namespace json_alan;
    const Json j = nesne(metin);
    KullaniciData k;
    k.a = tam(j, "a");
    k.b = json_alan::metin(j, "b");
    k.c = json_alan::metin(j, "c");
    k.d = json_alan::metin(j, "d");
    k.e = json_alan::metin(j, "e");
    k.f = tam(j, "f");
    return k;
}
