#pragma once

#include "arayuz/ayar/font/program_fontlari.h"

#include <QRawFont>
#include <QString>

#include <vector>

// Whether the fonts the program ships can draw a text: read from the font files themselves, so
// the answer does not depend on the fonts of the machine.
namespace font_kapsami {

inline const std::vector<QRawFont>& sevkEdilenler()
{
    static const std::vector<QRawFont> l = [] {
        std::vector<QRawFont> r;
        for (const QString& yol : ProgramFontlari::dosyalar()) {
            QRawFont f(yol, 16);
            if (f.isValid())
                r.push_back(f);
        }
        return r;
    }();
    return l;
}

// The characters of `metin` that no shipped font holds, each once, in the order they come; blanks
// and invisible format marks (direction marks, joiners) need no glyph.
inline QString eksikler(const QString& metin)
{
    QString eksik;
    for (const uint c : metin.toUcs4()) {
        const QChar::Category k = QChar::category(char32_t(c));
        if (QChar::isSpace(char32_t(c)) || k == QChar::Other_Format || k == QChar::Other_Control || c == 0xFE0F)
            continue;
        const QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (eksik.contains(s))
            continue;
        bool var = false;
        for (const QRawFont& f : sevkEdilenler())
            if (f.supportsCharacter(char32_t(c))) {
                var = true;
                break;
            }
        if (!var)
            eksik += s;
    }
    return eksik;
}

}
