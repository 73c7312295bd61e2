/*
 * Turns a sign-in reply into a GirisCevap, or into no value when its shape is wrong. The helpers
 * throw on a member of the wrong type, and getCevapFromJson catches this in one place, logs the
 * exception's text and returns nullopt.
 */
#include "eokul/data/giris_cevap.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/json_alan.h"

#include <exception>

namespace eokul {

namespace {

using Json = nlohmann::ordered_json;

// Nothing is converted: 1 or "true" is refused like a missing member.
bool girisBayrak(const Json& j, const char* k)
{
    auto it = j.find(k);
    if (it == j.end() || !it->is_boolean())
        throw json_alan::HataliKayit(std::string("not a flag: ") + k);
    return it->get<bool>();
}

// A text or null; a missing member reads as null.
std::optional<QString> metinVeyaBos(const Json& j, const char* k)
{
    auto it = j.find(k);
    if (it == j.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw json_alan::HataliKayit(std::string("not a text: ") + k);
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

std::optional<GirisCevap> GirisCevap::getCevapFromJson(const QByteArray& govde)
{
    try {
        const Json kok = json_alan::nesne(govde.toStdString());
        // ordered_json keeps members in insertion order, so begin() is the first one whatever its
        // name. Each test guards the next, as front() needs a list that is not empty.
        if (kok.empty() || !kok.begin()->is_array() || kok.begin()->empty() || !kok.begin()->front().is_object())
            throw json_alan::HataliKayit("no result object in the first member");
        const Json& j = kok.begin()->front();
        GirisCevap c;
        c.success = girisBayrak(j, "success");
        // Results dropped here and below are wanted only for the type check, which can still
        // reject the reply.
        girisBayrak(j, "redirect");
        girisBayrak(j, "exitapp");
        metinVeyaBos(j, "url");
        c.error = girisBayrak(j, "error");
        metinVeyaBos(j, "output");
        c.message = metinVeyaBos(j, "message").value_or(QString());
        metinVeyaBos(j, "filename");
        metinVeyaBos(j, "uploadPath");
        auto kod = j.find("errorcode");
        // Checked but not kept: 0 and -3 pass, while 1.0 and "1" do not.
        if (kod == j.end() || !kod->is_number_integer())
            throw json_alan::HataliKayit("not an integer: errorcode");
        c.mebanahtar = girisBayrak(j, "mebanahtar");
        return c;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("GirisCevap->getCevapFromJson"));
        return std::nullopt;
    }
}

} // namespace eokul
