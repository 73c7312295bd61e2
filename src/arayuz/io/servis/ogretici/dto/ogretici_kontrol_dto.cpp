/*
 * Writes the two tutorial requests as JSON text and reads the catalogue reply back into typed
 * lists. Reading goes through the five lists in turn, and because the field readers throw on a
 * wrong type, a caller receives a complete record or an exception, not part of a reply.
 */
#include "arayuz/io/servis/ogretici/dto/ogretici_kontrol_dto.h"

#include "arayuz/io/servis/json_alan.h"

using json_alan::Json;
using json_alan::metin;
using json_alan::tam;

std::string OgreticiKontrolTalepDto::toJson() const
{
    Json j = Json::object();
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d.toStdString();
    j["e"] = e.toStdString();
    return j.dump();
}

OgreticiKontrolCevapDto OgreticiKontrolCevapDto::fromJson(const std::string& metinJson)
{
    OgreticiKontrolCevapDto c;
    // An empty text skips the parser and gives five empty lists, which a caller can apply as a
    // reply without changes.
    if (metinJson.empty())
        return c;
    const Json j = json_alan::nesne(metinJson);
    // Keys that are not kept are still read, so that a value of the wrong type fails the reply.
    for (const Json& o : json_alan::liste(j, "a")) {
        (void)tam(o, "b");
        (void)tam(o, "c");
        (void)metin(o, "e");
        // The values go in by position: the struct declares its numbers a, d, f, m, n before its
        // texts g, h, k, l, o. Swapping two of the same type would still compile and fill the
        // wrong fields.
        c.a.push_back({tam(o, "a"), tam(o, "d"), tam(o, "f"), tam(o, "m"), tam(o, "n"), metin(o, "g"), metin(o, "h"),
                       metin(o, "k"), metin(o, "l"), metin(o, "o")});
    }
    for (const Json& o : json_alan::liste(j, "b")) {
        (void)tam(o, "b");
        (void)tam(o, "c");
        (void)metin(o, "e");
        (void)metin(o, "g");
        (void)metin(o, "h");
        c.b.push_back({tam(o, "a"), tam(o, "d"), tam(o, "k"), metin(o, "f")});
    }
    for (const Json& o : json_alan::liste(j, "c")) {
        (void)tam(o, "b");
        (void)tam(o, "c");
        (void)tam(o, "d");
        (void)metin(o, "e");
        c.c.push_back({tam(o, "a"), tam(o, "f"), tam(o, "g"), tam(o, "h")});
    }
    for (const Json& o : json_alan::liste(j, "d")) {
        (void)tam(o, "b");
        (void)tam(o, "c");
        (void)tam(o, "d");
        (void)metin(o, "e");
        // The number g stands before the text f here, as in the struct.
        c.d.push_back({tam(o, "a"), tam(o, "g"), metin(o, "f")});
    }
    for (const Json& o : json_alan::liste(j, "e"))
        c.e.push_back({tam(o, "a"), tam(o, "b")});
    return c;
}

std::string OgreticiResimDosyaDto::toJson() const
{
    Json j = Json::object();
    j["a"] = a;
    j["b"] = b.toStdString();
    return j.dump();
}
