#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Fonts of generated documents: report font bytes are registered once per distinct file; the
// built-in font (Roboto, regular and bold) is one of the program's own fonts (ProgramFontlari).
// Both go under families of their own, so that a document never draws with a face of the machine.
class PdfFont {
public:
    // The family name of the given font bytes, or of the built-in font; empty when none loads.
    static QString aile(const std::optional<QByteArray>& fontData);
    // The families a document's text is drawn and measured with: the given family, then the
    // shipped face of each script (ProgramFontlari::belgeYedekAileleri), so that no character
    // falls to a face of the machine.
    static QStringList aileler(const QString& aile);
    // Bytes of one built-in font file ("Roboto-Regular.ttf"), none when the program's fonts lack it.
    static std::optional<QByteArray> yerlesikFont(const QString& ad);
};
