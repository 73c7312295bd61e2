/*
 * Finds the shipped font file behind a Qt raw font and builds a glyph's path from it with
 * FreeType. anahat locks the process-wide Dosyalar, asks yuzBul for the face, loads the glyph in
 * font units and lets FreeType call the four callbacks that extend the path. Loading a glyph
 * overwrites the face's glyph slot, which is shared, so the lock is held until the path is
 * complete.
 */
#include "arayuz/io/dokuman/pdf/pdf_glif_anahatlari.h"

#include "arayuz/ayar/font/program_fontlari.h"

#include <QHash>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <mutex>
#include <vector>

namespace {

// One face of a shipped file, known by its 'head' and 'name' tables; the copy documents register
// under a family of its own by its 'head' table and that family.
struct Yuz {
    FT_Face face = nullptr;
    QByteArray kimlik;
    QByteArray bas;
    QString belgeAilesi;
    bool kalin = false;
    bool egik = false;
};

// With a null buffer FreeType only reports the table's length, so the first call sizes the array
// and the second fills it. A missing, empty or unreadable table gives an empty array.
QByteArray tablo(FT_Face face, FT_ULong etiket)
{
    FT_ULong uzunluk = 0;
    if (FT_Load_Sfnt_Table(face, etiket, 0, nullptr, &uzunluk) != 0 || uzunluk == 0)
        return {};
    QByteArray b(qsizetype(uzunluk), Qt::Uninitialized);
    if (FT_Load_Sfnt_Table(face, etiket, 0, reinterpret_cast<FT_Byte*>(b.data()), &uzunluk) != 0)
        return {};
    return b;
}

// Without a 'head' table the identity is empty, which the constructor and yuzBul treat as
// unusable; a missing 'name' table still leaves the head bytes and the bar.
QByteArray kimlik(const QByteArray& head, const QByteArray& name)
{
    return head.isEmpty() ? QByteArray() : head + '|' + name;
}

// Every face of every shipped file, opened once per process; FreeType reads the files as it
// needs them. One face answers one thread at a time.
struct Dosyalar {
    std::mutex kilit;
    FT_Library kutuphane = nullptr;
    std::vector<Yuz> yuzler;
    QHash<QString, int> fontYuzu;  // the engine's font, by its names and size, to its face (-1: none)

    Dosyalar()
    {
        if (FT_Init_FreeType(&kutuphane) != 0) {
            kutuphane = nullptr;
            return;
        }
        for (const QString& yol : ProgramFontlari::dosyalar()) {
            const QByteArray y = yol.toLocal8Bit();
            // Starts at 1 so that face 0 is tried; the opened face then gives the real count. For
            // a collection of three, index 0 sets adet to 3 and faces 1 and 2 follow.
            FT_Long adet = 1;
            for (FT_Long i = 0; i < adet; ++i) {
                FT_Face f = nullptr;
                // A file that does not open ends only the inner loop; the next file is still
                // tried.
                if (FT_New_Face(kutuphane, y.constData(), i, &f) != 0)
                    break;
                adet = f->num_faces;
                Yuz z;
                z.face = f;
                z.bas = tablo(f, TTAG_head);
                z.kimlik = kimlik(z.bas, tablo(f, TTAG_name));
                z.belgeAilesi = QString::fromLatin1(ProgramFontlari::belgeOneki) + QString::fromUtf8(f->family_name);
                z.kalin = f->style_flags & FT_STYLE_FLAG_BOLD;
                z.egik = f->style_flags & FT_STYLE_FLAG_ITALIC;
                // A rejected face is closed here because the destructor closes just the faces kept
                // in yuzler.
                if (z.kimlik.isEmpty() || !FT_IS_SCALABLE(f)) {
                    FT_Done_Face(f);
                    continue;
                }
                yuzler.push_back(z);
            }
        }
    }
    ~Dosyalar()
    {
        // Faces go before the library: FT_Done_FreeType destroys the faces still open, and closing
        // one after that would touch freed memory.
        for (Yuz& z : yuzler)
            FT_Done_Face(z.face);
        if (kutuphane)
            FT_Done_FreeType(kutuphane);
    }

    int yuzBul(const QRawFont& font)
    {
        // The pixel size is not in the key: one face serves every size, and anahat applies the
        // scale.
        const QString anahtar = font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') +
                                QString::number(font.weight()) + QLatin1Char('|') + QString::number(int(font.style()));
        if (auto it = fontYuzu.constFind(anahtar); it != fontYuzu.cend())
            return *it;
        int bulunan = -1;
        // First pass: both tables must be equal byte for byte.
        const QByteArray k = kimlik(font.fontTable("head"), font.fontTable("name"));
        for (size_t i = 0; i < yuzler.size() && !k.isEmpty(); ++i)
            if (yuzler[i].kimlik == k) {
                bulunan = int(i);
                break;
            }
        // Second pass, for a copy registered under another family: its 'name' table differs, so
        // the 'head' table and the document family name together decide.
        if (bulunan < 0 && !k.isEmpty()) {
            const QByteArray bas = font.fontTable("head");
            for (size_t i = 0; i < yuzler.size(); ++i)
                if (yuzler[i].bas == bas && yuzler[i].belgeAilesi == font.familyName()) {
                    bulunan = int(i);
                    break;
                }
        }
        if (bulunan >= 0) {
            const Yuz& z = yuzler[size_t(bulunan)];
            // Qt thickens or slants a face that lacks the weight or style asked for.
            if ((font.weight() >= QFont::DemiBold && !z.kalin) || (font.style() != QFont::StyleNormal && !z.egik))
                bulunan = -1;
        }
        // A failed search is stored as -1 too, so the font's tables are not fetched and compared
        // again for each glyph.
        fontYuzu.insert(anahtar, bulunan);
        return bulunan;
    }
};

Dosyalar& dosyalar()
{
    static Dosyalar d;
    return d;
}

struct Cizici {
    QPainterPath yol;
    double olcek;
    // Font units have y upwards, the path has it downwards, hence the minus. At 16 pixels and 2048
    // units per em the scale is 1/128, so a point at y = 1024 lands at -8.
    QPointF nokta(const FT_Vector* v) const { return QPointF(double(v->x) * olcek, -double(v->y) * olcek); }
};

// FreeType announces the start of a contour but not its end, so each move first closes the contour
// before it. Returning 0 lets the decomposition go on; another value would stop it.
int tasi(const FT_Vector* hedef, void* kullanici)
{
    auto* c = static_cast<Cizici*>(kullanici);
    if (c->yol.elementCount() > 0)
        c->yol.closeSubpath();
    c->yol.moveTo(c->nokta(hedef));
    return 0;
}

int cizgi(const FT_Vector* hedef, void* kullanici)
{
    auto* c = static_cast<Cizici*>(kullanici);
    c->yol.lineTo(c->nokta(hedef));
    return 0;
}

int ikinci(const FT_Vector* kontrol, const FT_Vector* hedef, void* kullanici)
{
    auto* c = static_cast<Cizici*>(kullanici);
    c->yol.quadTo(c->nokta(kontrol), c->nokta(hedef));
    return 0;
}

int ucuncu(const FT_Vector* k1, const FT_Vector* k2, const FT_Vector* hedef, void* kullanici)
{
    auto* c = static_cast<Cizici*>(kullanici);
    c->yol.cubicTo(c->nokta(k1), c->nokta(k2), c->nokta(hedef));
    return 0;
}

}

std::optional<QPainterPath> PdfGlifAnahatlari::anahat(const QRawFont& font, quint32 glif)
{
    if (!font.isValid() || font.pixelSize() <= 0)
        return std::nullopt;
    Dosyalar& d = dosyalar();
    std::lock_guard l(d.kilit);
    if (!d.kutuphane)
        return std::nullopt;
    const int i = d.yuzBul(font);
    if (i < 0)
        return std::nullopt;
    FT_Face f = d.yuzler[size_t(i)].face;
    // Without scaling the points stay in font units, so no rounding to a pixel grid enters the
    // outline. A glyph that is not an outline gives none.
    if (FT_Load_Glyph(f, glif, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        f->glyph->format != FT_GLYPH_FORMAT_OUTLINE || f->units_per_EM == 0)
        return std::nullopt;
    Cizici c;
    c.olcek = font.pixelSize() / double(f->units_per_EM);
    FT_Outline_Funcs islevler{};
    islevler.move_to = &tasi;
    islevler.line_to = &cizgi;
    islevler.conic_to = &ikinci;
    islevler.cubic_to = &ucuncu;
    if (FT_Outline_Decompose(&f->glyph->outline, &islevler, &c) != 0)
        return std::nullopt;
    // The last contour has no move after it and is closed here. A glyph without contours, such as
    // a space, returns an empty path, which differs from none.
    if (c.yol.elementCount() > 0)
        c.yol.closeSubpath();
    // The font says how overlapping contours fill; with the wrong rule, overlaps could turn into
    // holes.
    c.yol.setFillRule(f->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL ? Qt::OddEvenFill : Qt::WindingFill);
    return c.yol;
}
