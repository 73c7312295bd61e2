/*
 * Turns account requests into JSON text and account replies back into structs. A request writer
 * puts its fields under one-letter keys in the order of its lines, since the JSON type keeps
 * insertion order, and texts go through u8 because the JSON library holds them as UTF-8. The reply
 * readers use the json_alan helpers: a missing or null key reads as empty or 0, while text that is
 * not a JSON object, or a value of another type, throws before a struct is returned.
 */
#include "arayuz/io/servis/kullanici/dto/kullanici_dto.h"

#include "arayuz/io/servis/json_alan.h"
#include "arayuz/io/servis/kullanici/kullanici_data.h"

std::string KullaniciGirisTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = u8(a);
    j["b"] = u8(b);
    return j.dump();
}

// Reads through KullaniciData, so changing the keys or types of that stored record also changes
// which sign-in replies are accepted.
KullaniciGirisCevapDto KullaniciGirisCevapDto::fromJson(const std::string& t)
{
    using namespace json_alan;
    // The reply has the layout of the stored user record.
    const KullaniciData k = KullaniciData::getFromJson(t);
    KullaniciGirisCevapDto c;
    c.a = k.a;
    c.b = k.b;
    c.c = k.c;
    c.d = k.d;
    c.e = k.e;
    c.f = k.f;
    return c;
}

std::string KullaniciEkleTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = u8(a);
    j["b"] = u8(b);
    j["c"] = u8(c);
    j["d"] = u8(d);
    j["e"] = u8(e);
    j["f"] = f;
    return j.dump();
}

KullaniciEkleCevapDto KullaniciEkleCevapDto::fromJson(const std::string& t)
{
    using namespace json_alan;
    const Json j = nesne(t);
    KullaniciEkleCevapDto c;
    c.a = metin(j, "a");
    // Without b the id stays 0, and hesapAlinabilirMi then goes by e-mail for this user.
    c.b = tam(j, "b");
    return c;
}

std::string KullaniciBilgiGuncelleTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = u8(a);
    j["b"] = u8(b);
    j["c"] = u8(c);
    j["d"] = u8(d);
    return j.dump();
}

std::string KullaniciSifreGuncelleTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = u8(a);
    return j.dump();
}

KullaniciSifreGuncelleCevapDto KullaniciSifreGuncelleCevapDto::fromJson(const std::string& t)
{
    using namespace json_alan;
    const Json j = nesne(t);
    KullaniciSifreGuncelleCevapDto c;
    c.a = metin(j, "a");
    return c;
}

std::string KullaniciSifirlamaKoduGonderTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = u8(a);
    return j.dump();
}

std::string KullaniciSifreSifirlaTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = u8(a);
    j["b"] = u8(b);
    j["c"] = u8(c);
    return j.dump();
}

std::string KullaniciQrKodTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = a;
    j["b"] = b;
    j["c"] = u8(c);
    j["d"] = u8(d);
    j["e"] = u8(e);
    return j.dump();
}

std::string KullaniciWebArayuzuAcTalepDto::getJson() const
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = a;
    j["b"] = u8(b);
    return j.dump();
}
