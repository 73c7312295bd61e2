#pragma once

#include <QPainterPath>
#include <QRawFont>

#include <optional>

// Glyph outlines read from the font files the program ships, unscaled and unhinted, then scaled
// to the size asked for: the same outline whatever the machine's font configuration says about
// hinting. A font engine's glyph is matched to its file by the file's own tables.
class PdfGlifAnahatlari {
public:
    // The outline of glyph `glif` of `font` at the font's pixel size, in pixels, y down; none when
    // the font is no shipped file, or when Qt draws it bolder or slanted than the file is.
    static std::optional<QPainterPath> anahat(const QRawFont& font, quint32 glif);
};
