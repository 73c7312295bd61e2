/*
 * Turns the guide check's request into a JSON object and reads its reply, where empty text skips
 * the parser and yields an empty record.
 */
#include "arayuz/io/servis/kullanim/dto/kullanim_dto.h"

#include "arayuz/io/servis/json_alan.h"

using json_alan::Json;

std::string NasilKullanilirKontrolTalepDto::toJson() const
{
    Json j = Json::object();
    j["a"] = a;
    j["b"] = b;
    j["c"] = c.toStdString();
    return j.dump();
}

NasilKullanilirKontrolCevapDto NasilKullanilirKontrolCevapDto::fromJson(const std::string& metin)
{
    if (metin.empty())
        return {};
    return {json_alan::metin(json_alan::nesne(metin), "a")};
}
