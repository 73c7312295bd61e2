/*
 * Converts the support-message records to and from JSON. Requests are filled key by key, with
 * constants for the keys that have no field; replies go through json_alan's typed readers, whose
 * exceptions pass straight to the caller.
 */
#include "arayuz/io/servis/mesaj/dto/mesaj_dto.h"

#include "arayuz/io/servis/json_alan.h"

using json_alan::Json;

std::string MesajEslemeTalepDto::toJson() const
{
    Json j = Json::object();
    j["a"] = a;
    j["b"] = b;
    return j.dump();
}

MesajEslemeCevapDto MesajEslemeCevapDto::fromJson(const std::string& metin)
{
    const Json j = json_alan::nesne(metin);
    MesajEslemeCevapDto c;
    // A bad field throws out of the loop and takes the messages read so far with it, so the caller
    // gets the whole list or none of it.
    for (const Json& o : json_alan::liste(j, "a")) {
        MesajDto m;
        m.a = json_alan::tam(o, "a");
        m.b = json_alan::tam(o, "b");
        m.c = json_alan::tam(o, "c");
        m.d = json_alan::tam(o, "d");
        m.e = json_alan::metin(o, "e");
        m.f = json_alan::metin(o, "f");
        m.g = json_alan::metin(o, "g");
        // Read only to check their type.
        json_alan::tam(o, "h");
        json_alan::tam(o, "k");
        c.a.push_back(std::move(m));
    }
    return c;
}

std::string MesajEkleTalepDto::toJson() const
{
    Json j = Json::object();
    j["a"] = a;
    j["b"] = b.toStdString();
    j["c"] = 0;
    j["d"] = d;
    j["e"] = -1;
    j["f"] = "";
    return j.dump();
}

MesajEkleCevapDto MesajEkleCevapDto::fromJson(const std::string& metin)
{
    const Json j = json_alan::nesne(metin);
    // Filled by position: the order must stay that of the struct's fields a, b, c.
    return {json_alan::tam(j, "a"), json_alan::tam(j, "b"), json_alan::metin(j, "c")};
}

std::string MesajOkunduTalepDto::toJson() const
{
    Json j = Json::object();
    j["a"] = a;
    j["b"] = 1;
    return j.dump();
}

std::string MesajDosyaIndirTalepDto::toJson() const
{
    Json j = Json::object();
    j["a"] = a;
    return j.dump();
}
