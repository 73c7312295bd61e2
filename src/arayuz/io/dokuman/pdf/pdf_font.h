#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Fonts of generated documents: report font bytes are registered once per distinct file; the
// built-in font (Roboto, regular and bold) is one of the program's own fonts (ProgramFontlari).
class PdfFont {
public:
    // The family name of the given font bytes, or of the built-in font; empty when none loads.
    static QString aile(const std::optional<QByteArray>& fontData);
    // Bytes of one built-in font file ("Roboto-Regular.ttf"), none when the program's fonts lack it.
    static std::optional<QByteArray> yerlesikFont(const QString& ad);
};
