/*
 * Sends an image to the platform's text recogniser as a JSON message and turns the JSON reply into
 * observations. The coroutine suspends until the channel answers, then hands the reply to the
 * parser, which can also be called alone with a ready reply.
 */
#include "apple_vision_bridge/apple_vision_bridge.h"

#include "arayuz/motor/platform_kanal.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

QCoro::Task<RecognizeResult> AppleVisionBridge::recognizeText(QByteArray resim)
{
    nlohmann::ordered_json a = nlohmann::ordered_json::object();
    a["bytes"] = resim.toBase64().toStdString();
    auto t = PlatformKanal::cagir(kanal, metot, std::move(a));
    const KanalCevap c = co_await t;
    // The caller cannot tell a failed call from an image without text: both give no observations.
    if (!c.basarili)
        co_return RecognizeResult{};
    // A malformed reply throws here, and the exception reaches whoever awaits the task.
    co_return cevapOku(c.json());
}

RecognizeResult AppleVisionBridge::cevapOku(const nlohmann::ordered_json& cevap)
{
    RecognizeResult r;
    if (!cevap.is_array())
        return r;
    for (const auto& oge : cevap) {
        if (!oge.is_object())
            throw std::runtime_error("recognizeText: an observation is no map");
        // The rectangle is checked but not kept; a missing or null one passes.
        if (const auto rect = oge.find("rect"); rect != oge.end() && !rect->is_null()) {
            if (!rect->is_array())
                throw std::runtime_error("recognizeText: rect is no list");
            for (const auto& n : *rect)
                (void)n.get<double>();
        }
        const auto metinler = oge.find("textOptions");
        if (metinler == oge.end() || !metinler->is_array())
            throw std::runtime_error("recognizeText: an observation without textOptions");
        Observation o;
        for (const auto& m : *metinler)
            o.textOptions << QString::fromStdString(m.get<std::string>());
        r.observations.push_back(std::move(o));
    }
    return r;
}
