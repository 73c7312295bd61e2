#pragma once

#include <QString>
// Only the painting helpers below use these; widgets instantiate them, never this library.
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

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

    // Numbers of Arabic-Indic digits read in order wherever they are drawn: a sign or blank between
    // two of them ("٤-٥-٦") would be resolved right to left and the numbers drawn last first, even
    // in left-to-right text; a left-to-right mark after the first number keeps their order. A
    // single point or comma between digits ("٤.٥") belongs to its number and needs none.
    static QString rakamSirasi(const QString& metin);

    // The text as drawn in a paragraph of the given direction: in a left-to-right paragraph only
    // its Arabic-Indic numbers get the marks that keep their order.
    static QString cizim(const QString& metin, bool rtl) { return rakamSirasi(rtl ? sagdanSolaCizim(metin) : metin); }
    // The text as drawn by this painter, in its layout direction.
    template <class Ressam>
    static QString ressamaGore(const Ressam& p, const QString& metin)
    {
        return cizim(metin, p.layoutDirection() == Qt::RightToLeft);
    }

    // A numbering such as "١)" or "3)" as it reads in a paragraph of the given direction: right
    // to left it is a right-to-left paragraph of its own (the number first, its bracket at the end
    // edge, drawn mirrored), whatever the label's own direction; left to right it is unchanged.
    static QString siraNumarasi(const QString& metin, bool rtl)
    {
        return rtl && !metin.isEmpty() && metin.front() != QChar(0x200F) ? QChar(0x200F) + metin : metin;
    }

    // The property of a menu entry that opens a pop-up menu of its own: the application's style
    // draws the sub-menu mark of its platform style at the entry's end, pointing in the reading
    // direction, and the entry's text stays its own.
    static constexpr const char* altMenuOzelligi = "altMenuGirisi";

    // A box of a painted row, given as it lies under left to right, mirrored inside `satir` under
    // right to left.
    template <class Kutu>
    static Kutu ayna(const Kutu& kutu, const Kutu& satir, bool rtl)
    {
        if (!rtl)
            return kutu;
        Kutu r = kutu;
        r.moveLeft(satir.left() + (satir.left() + satir.width()) - (kutu.left() + kutu.width()));
        return r;
    }

    // The box to draw `cizilen` (a text as cizim gives it) in, for a line as tall as `font`'s own
    // in `kutu`: the direction marks may take their line from a taller face, which would push the
    // text down and cut its lowest pixels (underscores, descenders) at the box's edge. The box
    // grows by that much above and below, so the text keeps the baseline it has without marks.
    template <class Kutu>
    static Kutu cizimKutusu(const QFont& font, const QString& cizilen, const Kutu& kutu)
    {
        if (cizilen.isEmpty())
            return kutu;
        QTextLayout duzen(cizilen, font);
        duzen.beginLayout();
        QTextLine satir = duzen.createLine();
        if (!satir.isValid()) {
            duzen.endLayout();
            return kutu;
        }
        satir.setLineWidth(1e6);
        const qreal ust = satir.ascent();
        const qreal alt = satir.descent();
        duzen.endLayout();
        const QFontMetricsF fm(font);
        const int fazlaUst = std::max(0, int(std::ceil(ust - fm.ascent())));
        const int fazlaAlt = std::max(0, int(std::ceil(alt - fm.descent())));
        Kutu r = kutu;
        r.setTop(r.top() - fazlaUst);
        r.setBottom(r.bottom() + fazlaAlt);
        return r;
    }

    // Draws `metin` in `kutu` (given as under left to right, mirrored inside `satir` under right to
    // left) in the row's direction: `hiza` takes Qt::AlignLeading / Qt::AlignTrailing, the start and
    // end edges of that direction. The text's line is as tall as the font's, marks or none.
    template <class Ressam, class Kutu>
    static void yaz(Ressam& p, bool rtl, const Kutu& satir, const Kutu& kutu, int hiza, const QString& metin)
    {
        const Qt::LayoutDirection once = p.layoutDirection();
        p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const QString cizilen = cizim(metin, rtl);
        const Kutu yer = ayna(kutu, satir, rtl);
        p.drawText(cizilen == metin ? yer : cizimKutusu(p.font(), cizilen, yer), hiza & ~Qt::AlignAbsolute, cizilen);
        p.setLayoutDirection(once);
    }
};
