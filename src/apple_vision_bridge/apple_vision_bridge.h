#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include <vector>

// The candidate texts of one recognised piece of text, best first.
struct Observation {
    QStringList textOptions;
};

struct RecognizeResult {
    std::vector<Observation> observations;
};

// The text recogniser of the iOS side, reached through the named channel "apple_vision_bridge".
// Nothing answers the channel on the desktop: the call then gives an empty result.
class AppleVisionBridge {
public:
    static constexpr const char* kanal = "apple_vision_bridge";
    static constexpr const char* metot = "recognizeText";

    // Sends the image file's bytes (Base64 in the message) and reads the reply.
    static QCoro::Task<RecognizeResult> recognizeText(QByteArray resim);

    // A list of maps with "rect" (numbers) and "textOptions" (texts); anything but a list gives an
    // empty result. An element that is no map, a rect with something other than numbers or a
    // missing "textOptions" throws std::runtime_error.
    static RecognizeResult cevapOku(const nlohmann::ordered_json& cevap);
};
