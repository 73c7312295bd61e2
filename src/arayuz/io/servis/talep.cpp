/*
 * Turns the service envelopes into JSON text and back. Replies are parsed by ayristir and then
 * checked for shape, so text that is not JSON and JSON of the wrong form fail with different
 * exceptions, while Talep::fromJson answers bad input with nullopt. Talep and Cevap carry their
 * data as a JSON string; the two general envelopes embed it as a value. The ordered JSON type
 * keeps insertion order, so the order of assignments in the writers is the key order on the wire.
 */
#include "arayuz/io/servis/talep.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {
// Parse errors quote the text they stopped at; a reply body must never reach the log.
Json ayristir(const std::string& metin)
{
    try {
        return Json::parse(metin);
    } catch (const Json::parse_error& e) {
        // JsonDegilHatasi is itself a runtime_error, so a caller that tells the two failures apart
        // must catch it first.
        throw JsonDegilHatasi("reply is not JSON (byte " + std::to_string(e.byte) + ")");
    }
}
Json textOrNull(const std::optional<std::string>& t) { return t ? Json(*t) : Json(nullptr); }
}

std::string Talep::getJson() const
{
    Json j = Json::object();
    j["s"] = s;
    j["i"] = i;
    // Written as a string, so JSON inside it is escaped: a d of {"a":1} goes out as "{\"a\":1}".
    j["d"] = textOrNull(d);
    j["o"] = textOrNull(o);
    return j.dump();
}

std::optional<Talep> Talep::fromJson(const std::string& metin)
{
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next test covers both cases.
    const Json j = Json::parse(metin, nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    Talep t;
    // The key must be present and hold an integer: 2 passes, while 2.0 and "2" do not.
    auto sayi = [&](const char* k, int& hedef) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number_integer())
            return false;
        hedef = it->get<int>();
        return true;
    };
    // An absent key and a null both pass and leave the field empty; only a value of another type
    // rejects the envelope.
    auto metinAl = [&](const char* k, std::optional<std::string>& hedef) {
        auto it = j.find(k);
        if (it == j.end() || it->is_null())
            return true;
        if (!it->is_string())
            return false;
        hedef = it->get<std::string>();
        return true;
    };
    if (!sayi("s", t.s) || !sayi("i", t.i) || !metinAl("d", t.d) || !metinAl("o", t.o))
        return std::nullopt;
    return t;
}

Cevap Cevap::getFromJson(const std::string& metin)
{
    const Json j = ayristir(metin);
    if (!j.is_object())
        throw std::runtime_error("reply is not an object");
    Cevap c;
    // Absent or null keeps the default 0, unlike CevapGenel::fromJson, which throws for both.
    if (auto it = j.find("m"); it != j.end() && !it->is_null()) {
        if (!it->is_number_integer())
            throw std::runtime_error("reply m is not an integer");
        c.m = it->get<int64_t>();
    }
    if (auto it = j.find("d"); it != j.end() && !it->is_null()) {
        if (!it->is_string())
            throw std::runtime_error("reply d is not a text");
        c.d = it->get<std::string>();
    }
    return c;
}

std::string Cevap::getJson() const
{
    Json j = Json::object();
    j["m"] = m;
    j["d"] = textOrNull(d);
    return j.dump();
}

std::string TalepGenel::getJson() const
{
    Json j = Json::object();
    j["o"] = textOrNull(o);
    // The text must be valid JSON or the library's parse_error leaves this method, which is not a
    // std::runtime_error. A dJson of {"a":1} is embedded as that object, without quotes around it.
    j["d"] = Json::parse(dJson);
    return j.dump();
}

CevapGenel CevapGenel::fromJson(const std::string& metin)
{
    const Json j = ayristir(metin);
    if (!j.is_object())
        throw std::runtime_error("reply is not an object");
    auto it = j.find("m");
    if (it == j.end() || !it->is_number_integer())
        throw std::runtime_error("reply m is missing or not an integer");
    CevapGenel c;
    c.m = it->get<int64_t>();
    // Stored as re-serialised compact text, so spacing may differ from the reply and a string
    // value keeps its quotes; an absent d stays "null", the same as an explicit null.
    if (auto d = j.find("d"); d != j.end())
        c.dJson = d->dump();
    return c;
}

std::string CevapGenel::toJson() const
{
    Json j = Json::object();
    j["m"] = m;
    j["d"] = Json::parse(dJson);
    return j.dump();
}
