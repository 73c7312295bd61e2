#pragma once

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

// The report font. Until a font can be chosen, the built-in asset font serves every document.
class FontServis {
public:
    static constexpr const char* standartFontAdi = "Roboto-Regular.ttf";
    // Bytes of the report font, none (with a log record) when it cannot be read.
    static QCoro::Task<std::optional<QByteArray>> getByteData();
};
