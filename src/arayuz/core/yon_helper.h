#pragma once

#include <QString>

// How a drawn text is laid out inside a right-to-left paragraph. Numbers and Latin codes must
// read the same in every language: the Arabic digit table mixes two Unicode digit blocks, and a
// number such as 4.8 whose parts come from different blocks, or a code such as "9-A", would be
// reordered by the bidirectional algorithm. Only what is drawn passes through here; stored and
// exported texts keep their characters.
class YonHelper {
public:
    // The text to lay out in a right-to-left paragraph:
    // - a text without right-to-left letters becomes one left-to-right isolate (its first strong
    //   character decides its direction, and a text of numbers has none: left to right);
    // - inside right-to-left text, each run of numbers, signs and Latin letters is a
    //   left-to-right isolate that holds both brackets of a pair or neither ("9-B (203)" whole).
    // A text that already carries direction controls is left as it is.
    static QString sagdanSolaCizim(const QString& metin);

    // The text as drawn in a paragraph of the given direction (unchanged when left to right).
    static QString cizim(const QString& metin, bool rtl) { return rtl ? sagdanSolaCizim(metin) : metin; }
    // The text as drawn by this painter, in its layout direction.
    template <class Ressam>
    static QString ressamaGore(const Ressam& p, const QString& metin)
    {
        return cizim(metin, p.layoutDirection() == Qt::RightToLeft);
    }
};
