/*
 * Records QPainter calls as PDF content and writes that content out as a PDF file. A paint device
 * for a page or a reusable drawing owns an engine that appends operators to its stream and
 * collects the images, glyphs, alphas and drawings it names. Finishing the device yields a
 * compressed content, which the writer stores with its resources, sharing glyph and alpha objects
 * between contents. Text shaping and glyph outlines sit in a cache that several drawing threads
 * use under a lock. Drawings must be written before the pages that place them, and the writer's
 * closing step comes last.
 */
#include "arayuz/io/dokuman/pdf/pdf_cizim.h"

#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"
#include "arayuz/io/dokuman/pdf/pdf_glif_anahatlari.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// Numbers as PDF writes them: at most three decimals, no trailing zeros.
void sayi(QByteArray& b, double v)
{
    // PDF has no notation for infinity or NaN, so such a value is written as 0 to keep the stream
    // readable.
    if (!std::isfinite(v))
        v = 0;
    char tampon[40];
    auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed, 3);
    // A value too long for the 40-character buffer also becomes 0.
    if (hata != std::errc()) {
        b.append('0');
        return;
    }
    // Zeros go first, then a bare point: 12.500 becomes 12.5, and 3.000 becomes "3." and then "3".
    char* nokta = std::find(tampon, son, '.');
    if (nokta != son) {
        while (son > nokta + 1 && son[-1] == '0')
            --son;
        if (son[-1] == '.')
            --son;
    }
    // A tiny negative such as -0.0004 rounds to "-0.000" and is trimmed to "-0"; it is written as
    // plain 0.
    if (son - tampon == 2 && tampon[0] == '-' && tampon[1] == '0') {
        b.append('0');
        return;
    }
    b.append(tampon, son - tampon);
}

void sayilar(QByteArray& b, std::initializer_list<double> l)
{
    for (double v : l) {
        sayi(b, v);
        b.append(' ');
    }
}

// "[a b c]"
void dizi(QByteArray& b, std::initializer_list<double> l)
{
    b.append('[');
    bool ilk = true;
    for (double v : l) {
        if (!ilk)
            b.append(' ');
        sayi(b, v);
        ilk = false;
    }
    b.append(']');
}

void matris(QByteArray& b, const QTransform& t)
{
    // QTransform's row-vector order is the order of the six operands of cm. The operator
    // multiplies into the current matrix rather than replacing it, so callers enclose it in q and
    // Q.
    sayilar(b, {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()});
    b.append("cm\n");
}

// Appends the path's construction operators only; the caller adds the operator that fills, strokes
// or clips. With a transform the points are mapped as they are written, without one they go out
// unchanged.
void yolYaz(QByteArray& b, const QPainterPath& yol, const QTransform* t)
{
    QPointF bas;
    QPointF onceki;
    for (int i = 0; i < yol.elementCount(); ++i) {
        const QPainterPath::Element e = yol.elementAt(i);
        QPointF p(e.x, e.y);
        if (t)
            p = t->map(p);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // A closed figure ends on its first point: closing it joins instead of capping.
            if (i > 0 && onceki == bas)
                b.append("h ");
            sayilar(b, {p.x(), p.y()});
            b.append("m ");
            bas = p;
            break;
        case QPainterPath::LineToElement:
            sayilar(b, {p.x(), p.y()});
            b.append("l ");
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic as three consecutive elements: this one holds the first control
            // point, the next two hold the second control point and the end point. All three go
            // into one c operator, and the index then skips the two consumed elements.
            QPointF c2(yol.elementAt(i + 1).x, yol.elementAt(i + 1).y);
            QPointF c3(yol.elementAt(i + 2).x, yol.elementAt(i + 2).y);
            if (t) {
                c2 = t->map(c2);
                c3 = t->map(c3);
            }
            sayilar(b, {p.x(), p.y(), c2.x(), c2.y(), c3.x(), c3.y()});
            b.append("c ");
            // The end point, not the control point, must be remembered, or a figure closed by a
            // curve would not be recognised as closed.
            p = c3;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break;
        }
        onceki = p;
    }
    // The last figure has no following move to close it, so the same test is repeated here. A lone
    // move is excluded by the count.
    if (yol.elementCount() > 1 && onceki == bas)
        b.append("h ");
}

QByteArray sikistir(const QByteArray& veri)
{
    // qCompress puts the length in front of a zlib stream: the stream is what Flate reads. A low
    // level: pages repeat few bytes, and a higher one costs more time than it saves.
    return qCompress(veri, 3).mid(4);
}

// The image in the fewest bits that hold it: 1-bit or 8-bit grey, else RGB; alpha as a soft mask.
PdfResimNesnesi resimKodla(const QImage& kaynak, int no)
{
    PdfResimNesnesi r;
    r.no = no;
    // One 32-bit layout lets the loops below read each row as QRgb, and the colours are not
    // premultiplied, so a translucent grey or white pixel is still judged by its true colour.
    const QImage im = kaynak.convertToFormat(QImage::Format_ARGB32);
    const int w = im.width();
    const int h = im.height();
    bool alfaVar = false;
    bool gri = true;
    bool ikiRenk = true;
    for (int y = 0; y < h; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(im.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = s[x];
            if (qAlpha(c) != 255)
                alfaVar = true;
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                gri = false;
            else if (qRed(c) != 0 && qRed(c) != 255)
                ikiRenk = false;
        }
    }
    // A coloured pixel clears only the grey flag and leaves the two-colour flag as it was. A
    // purely red image would otherwise count as black and white, so both flags must hold.
    ikiRenk = ikiRenk && gri;
    QByteArray veri;
    QByteArray sozluk = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height " +
                        QByteArray::number(h);
    if (ikiRenk) {
        // Rows are padded to whole bytes with the leftmost pixel in the highest bit: 10 pixels
        // take (10 + 7) / 8 = 2 bytes, and pixel 9 is bit 0x80 >> 1 = 0x40 of the second. The
        // buffer starts at zero, which is black, so only white pixels set a bit.
        const int satir = (w + 7) / 8;
        veri.resize(qsizetype(satir) * h, 0);
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(im.constScanLine(y));
            uchar* d = reinterpret_cast<uchar*>(veri.data()) + qsizetype(satir) * y;
            for (int x = 0; x < w; ++x)
                if (qRed(s[x]))
                    d[x / 8] |= uchar(0x80 >> (x % 8));
        }
        sozluk += " /ColorSpace /DeviceGray /BitsPerComponent 1";
    } else if (gri) {
        veri.resize(qsizetype(w) * h);
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(im.constScanLine(y));
            uchar* d = reinterpret_cast<uchar*>(veri.data()) + qsizetype(w) * y;
            for (int x = 0; x < w; ++x)
                d[x] = uchar(qRed(s[x]));
        }
        sozluk += " /ColorSpace /DeviceGray /BitsPerComponent 8";
    } else {
        // Three bytes per pixel with no padding between rows, so one pointer can run through the
        // whole image.
        veri.resize(qsizetype(w) * h * 3);
        uchar* d = reinterpret_cast<uchar*>(veri.data());
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(im.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                *d++ = uchar(qRed(s[x]));
                *d++ = uchar(qGreen(s[x]));
                *d++ = uchar(qBlue(s[x]));
            }
        }
        sozluk += " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    }
    r.sozluk = sozluk + " /Filter /FlateDecode";
    r.veri = sikistir(veri);
    // The mask has the image's size with one alpha byte per pixel. It is a separate stream because
    // the writer has to store it as an object of its own and refer to it from the image.
    if (alfaVar) {
        QByteArray maske(qsizetype(w) * h, 0);
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(im.constScanLine(y));
            uchar* d = reinterpret_cast<uchar*>(maske.data()) + qsizetype(w) * y;
            for (int x = 0; x < w; ++x)
                d[x] = uchar(qAlpha(s[x]));
        }
        r.maskeSozluk = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height " +
                        QByteArray::number(h) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode";
        r.maskeVeri = sikistir(maske);
    }
    return r;
}

bool sadeceOteleme(const QTransform& t)
{
    // Qt orders its transform types by complexity, so this accepts the identity and plain moves
    // and refuses scaling, rotation and shearing.
    return t.type() <= QTransform::TxTranslate;
}

}

// ---------------------------------------------------------------------------------------------

namespace {
// Gives each resource cache in the process its own number. Numbering starts at 1, so it never
// equals the 0 that a fresh thread cache holds.
std::atomic<uint64_t> pdfBelgeSayaci{0};
}

PdfCizimKaynaklari::PdfCizimKaynaklari() : _belge(++pdfBelgeSayaci) {}

size_t PdfCizimKaynaklari::YaziHash::operator()(const YaziAnahtari& a) const noexcept
{
    return qHashMulti(0, a.font, a.metin, a.rtl);
}

// Returns the document number of a font's glyph, recording its outline on first use. It changes
// the shared tables without locking, so the caller must already hold the lock, as the text
// function does.
int PdfCizimKaynaklari::_glifNo(const QString& fontAnahtari, const QRawFont& font, quint32 glif)
{
    auto f = _fontlar.find(fontAnahtari);
    if (f == _fontlar.end())
        f = _fontlar.emplace(fontAnahtari, static_cast<int>(_fontlar.size())).first;
    // The font's number fills the upper 32 bits and the glyph index the lower: glyph 65 of font 2
    // is (2 << 32) | 65. The same index in two fonts therefore stays apart.
    const uint64_t anahtar = (uint64_t(uint32_t(f->second)) << 32) | glif;
    auto g = _glifNolari.find(anahtar);
    if (g != _glifNolari.end())
        return g->second;
    // The shipped file's own outline, unhinted; Qt's only for a font the program does not ship.
    const std::optional<QPainterPath> dosyadan = PdfGlifAnahatlari::anahat(font, glif);
    const QPainterPath yol = dosyadan ? *dosyadan : font.pathForGlyph(glif);
    GlifTanimi t;
    yolYaz(t.yol, yol, nullptr);
    t.yol.append(yol.fillRule() == Qt::OddEvenFill ? "f*" : "f");
    // The bounds become the form's clipping box in the file; one unit of room on each side keeps
    // curve edges from being cut.
    t.sinir = yol.boundingRect().adjusted(-1, -1, 1, 1);
    const int no = static_cast<int>(_glifler.size());
    _glifler.push_back(std::move(t));
    _glifNolari.emplace(anahtar, no);
    return no;
}

// Gives the number of the placeholder box for a text size, under the same lock rule as the glyph
// lookup. One box per size is enough, so the glyph half of its key stays 0.
int PdfCizimKaynaklari::_kutuNo(const QFont& font)
{
    // A font sized in points has no pixel size and is converted at 96 dots per inch: 12 points
    // become 16 pixels.
    const double boy = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    const QString anahtar = QStringLiteral("kutu|") + QString::number(boy);
    auto f = _fontlar.find(anahtar);
    if (f == _fontlar.end())
        f = _fontlar.emplace(anahtar, static_cast<int>(_fontlar.size())).first;
    const uint64_t glifAnahtari = uint64_t(uint32_t(f->second)) << 32;
    if (auto g = _glifNolari.find(glifAnahtari); g != _glifNolari.end())
        return g->second;
    // An outline box on the baseline: half an em wide, seven tenths high, a tenth thick.
    const QRectF dis(boy * 0.05, -boy * 0.7, boy * 0.5, boy * 0.7);
    // The border is 0.06 of the size but at least half a pixel, so it is 0.96 at 16 pixels. The
    // odd-even rule turns the inner rectangle into a hole, leaving just the frame.
    const double k = std::max(0.5, boy * 0.06);
    QPainterPath yol;
    yol.setFillRule(Qt::OddEvenFill);
    yol.addRect(dis);
    yol.addRect(dis.adjusted(k, k, -k, -k));
    GlifTanimi t;
    yolYaz(t.yol, yol, nullptr);
    t.yol.append("f*");
    t.sinir = yol.boundingRect().adjusted(-1, -1, 1, 1);
    const int no = static_cast<int>(_glifler.size());
    _glifler.push_back(std::move(t));
    _glifNolari.emplace(glifAnahtari, no);
    return no;
}

std::shared_ptr<const PdfCizimKaynaklari::Yazi> PdfCizimKaynaklari::yazi(const QFont& font, const QString& metin,
                                                                          bool rtl)
{
    // The lookup goes from the thread's own cache to the shared one and only then to shaping.
    // Direction is part of the key because the same characters can be arranged differently from
    // right to left.
    YaziAnahtari anahtar{font.key(), metin, rtl};
    // Each thread first asks its own copy of what it took before, so that threads drawing pages
    // side by side share no lock for the texts they repeat.
    struct IplikOnbellegi {
        uint64_t belge = 0;
        std::unordered_map<YaziAnahtari, std::shared_ptr<const Yazi>, YaziHash> yazilar;
    };
    thread_local IplikOnbellegi yerel;
    // A thread may outlive a document, and glyph numbers mean something only within one document's
    // tables. A change of document therefore empties the thread's copy.
    if (yerel.belge != _belge) {
        yerel.belge = _belge;
        yerel.yazilar.clear();
    }
    if (auto it = yerel.yazilar.find(anahtar); it != yerel.yazilar.end())
        return it->second;
    if (yerel.yazilar.size() > 50000)
        yerel.yazilar.clear();
    {
        // The lock covers just this lookup. Shaping, the slow part, runs after it is released, so
        // other threads can go on meanwhile.
        std::lock_guard l(_kilit);
        auto it = _yazilar.find(anahtar);
        if (it != _yazilar.end())
            return yerel.yazilar.emplace(std::move(anahtar), it->second).first->second;
    }
    // Where no font matched at all (none may be installed), Qt shapes with a stand-in engine that
    // has no family, and asking its raw font for its name crashes.
    const bool fontVar = !QFontInfo(font).family().isEmpty();
    // Laid out by the font's own advances: hinting, which the machine's font configuration
    // chooses, would move the glyphs by fractions of a pixel.
    QFont olcuFont = font;
    olcuFont.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout duzen(metin, olcuFont);
    // Without the absolute flag Qt would mirror left alignment for right-to-left text and push it
    // to the far edge of the very wide line set below.
    QTextOption o(Qt::AlignLeft | Qt::AlignAbsolute);
    o.setUseDesignMetrics(true);
    o.setWrapMode(QTextOption::NoWrap);
    o.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Trailing spaces count towards the width, so text measured in pieces keeps its spacing.
    o.setFlags(QTextOption::IncludeTrailingSpaces);
    duzen.setTextOption(o);
    duzen.beginLayout();
    QTextLine satir = duzen.createLine();
    double ascent = 0;
    double genislik = 0;
    if (satir.isValid()) {
        // 16777216 units, wide enough that the line's width puts no practical limit on the text.
        satir.setLineWidth(0x01000000);
        satir.setPosition(QPointF(0, 0));
        ascent = satir.ascent();
        genislik = satir.horizontalAdvance();
    }
    duzen.endLayout();
    // The line's runs in their visual order, the same in every process (the layout's own list
    // follows a hash of font engine addresses).
    const QList<QGlyphRun> kosular = duzen.lineCount() > 0 ? duzen.lineAt(0).glyphRuns() : QList<QGlyphRun>();
    auto sonuc = std::make_shared<Yazi>();
    sonuc->genislik = genislik;
    sonuc->yukseklik = QFontMetricsF(olcuFont).height();
    sonuc->ascent = ascent;
    // Another thread may have shaped the same text while the lock was free, so the shared cache is
    // asked again and an earlier result wins. The lock then stays held to the end, because
    // numbering glyphs changes the shared tables.
    std::lock_guard l(_kilit);
    if (auto it = _yazilar.find(anahtar); it != _yazilar.end())
        return yerel.yazilar.emplace(std::move(anahtar), it->second).first->second;
    for (const QGlyphRun& k : kosular) {
        const QRawFont rf = k.rawFont();
        const QList<QPointF> konum = k.positions();
        if (!fontVar || !rf.isValid()) {
            // No font holds these characters (none at all may be installed): each glyph is drawn
            // as an empty box of the text's size, so the text still shows where it stands.
            const int kutu = _kutuNo(font);
            // Layout positions count from the top of the line; subtracting the ascent makes them
            // relative to the baseline, which is where callers place a text.
            for (const QPointF& p : konum)
                sonuc->glifler.push_back(Glif{kutu, QPointF(p.x(), p.y() - ascent)});
            continue;
        }
        // The pixel size belongs to the key because outlines are stored at their drawn size: the
        // same face at 12 and at 16 pixels has two sets of glyphs.
        const QString fa = rf.familyName() + QLatin1Char('|') + rf.styleName() + QLatin1Char('|') +
                           QString::number(rf.weight()) + QLatin1Char('|') + QString::number(int(rf.style())) +
                           QLatin1Char('|') + QString::number(rf.pixelSize());
        const QList<quint32> gl = k.glyphIndexes();
        for (qsizetype i = 0; i < gl.size() && i < konum.size(); ++i)
            sonuc->glifler.push_back(Glif{_glifNo(fa, rf, gl[i]), QPointF(konum[i].x(), konum[i].y() - ascent)});
    }
    // Bounded: a document of many distinct texts starts the cache again.
    if (_yazilar.size() > 50000)
        _yazilar.clear();
    // Clearing the cache does not invalidate texts already handed out: their shared pointers keep
    // them alive, and the glyph table they index is not cleared with it.
    _yazilar.emplace(anahtar, sonuc);
    yerel.yazilar.emplace(std::move(anahtar), sonuc);
    return sonuc;
}

PdfCizimKaynaklari::GlifTanimi PdfCizimKaynaklari::glif(int no) const
{
    // A copy is returned under the lock, since another thread adding a glyph may move the vector's
    // storage. An unknown number yields an empty definition.
    std::lock_guard l(_kilit);
    return no >= 0 && size_t(no) < _glifler.size() ? _glifler[size_t(no)] : GlifTanimi{};
}

// ---------------------------------------------------------------------------------------------

// The painter's calls as PDF operators. The graphics state written last is remembered, so a
// state is written only when it changes; a clip lives in a q … Q block of its own, and leaving
// that block brings back the state remembered when it opened.
class PdfCizimMotoru : public QPaintEngine {
public:
    explicit PdfCizimMotoru(PdfCizim& cihaz)
        : QPaintEngine(QPaintEngine::AllFeatures &
                       ~(QPaintEngine::PorterDuff | QPaintEngine::PerspectiveTransform |
                         QPaintEngine::ObjectBoundingModeGradients | QPaintEngine::ConicalGradientFill)),
          _c(cihaz)
    {
    }

    bool begin(QPaintDevice*) override
    {
        setActive(true);
        return true;
    }
    bool end() override
    {
        // An open clip block would leave a q without its Q in the stream, so it is closed when
        // painting ends.
        kirpmaBloguKapat();
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    // Takes over only the parts the painter marks as changed; nothing but the clip's version is
    // worked out here, and operators wait until something is drawn. The transform is read before
    // the clip because a new clip path is mapped through it.
    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        if (f & DirtyTransform)
            _matris = s.transform();
        if (f & DirtyPen)
            _kalem = s.pen();
        if (f & DirtyBrush)
            _firca = s.brush();
        if (f & DirtyOpacity)
            _opaklik = s.opacity();
        if (f & DirtyClipPath)
            kirpmaDegistir(s.clipPath(), s.clipOperation());
        if (f & DirtyClipRegion) {
            QPainterPath p;
            for (const QRect& r : s.clipRegion())
                p.addRect(r);
            kirpmaDegistir(p, s.clipOperation());
        }
        if (f & (DirtyClipEnabled | DirtyClipPath | DirtyClipRegion)) {
            // The clip counts as on only if it is enabled and a path exists. Switching it raises
            // the version, which makes the next drawing operation rewrite the clip block.
            const bool acik = s.isClipEnabled() && _kirpma.has_value();
            if (acik != _kirpmaAcik || (acik && (f & (DirtyClipPath | DirtyClipRegion))))
                ++_kirpmaSurumu;
            _kirpmaAcik = acik;
        }
    }

    void drawPath(const QPainterPath& yol) override
    {
        const bool doldur = _firca.style() != Qt::NoBrush;
        const bool ciz = _kalem.style() != Qt::NoPen;
        if ((!doldur && !ciz) || yol.isEmpty())
            return;
        // State has to be written before the path begins, as PDF allows no colour, width or
        // graphics-state operators between building a path and painting it.
        hazirla(doldur, ciz);
        QByteArray& b = _c._akis;
        // A translation moves the points; anything else is written as a matrix, so that the pen
        // width turns and scales with the drawing as QPainter's does.
        const bool oteleme = sadeceOteleme(_matris);
        if (!oteleme) {
            b.append("q ");
            matris(b, _matris);
            yolYaz(b, yol, nullptr);
        } else {
            yolYaz(b, yol, _matris.isIdentity() ? nullptr : &_matris);
        }
        // The star selects the odd-even rule, its absence the winding rule. B fills and strokes in
        // one operation, so the path need not be written twice.
        const bool tekCift = yol.fillRule() == Qt::OddEvenFill;
        if (doldur && ciz)
            b.append(tekCift ? "B*\n" : "B\n");
        else if (doldur)
            b.append(tekCift ? "f*\n" : "f\n");
        else
            b.append("S\n");
        if (!oteleme)
            b.append("Q\n");
    }

    void drawPolygon(const QPointF* noktalar, int adet, PolygonDrawMode kip) override
    {
        if (adet < 2)
            return;
        QPainterPath yol;
        yol.moveTo(noktalar[0]);
        for (int i = 1; i < adet; ++i)
            yol.lineTo(noktalar[i]);
        // A polyline is stroked only. The brush is switched off for the call and put back, because
        // the painter reports a brush again only when it changes.
        if (kip == PolylineMode) {
            const QBrush f = _firca;
            _firca = Qt::NoBrush;
            drawPath(yol);
            _firca = f;
            return;
        }
        // Closing the figure makes its last corner a join like the others instead of two line
        // ends.
        yol.closeSubpath();
        yol.setFillRule(kip == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(yol);
    }

    void drawRects(const QRectF* r, int adet) override
    {
        // Each rectangle is painted as a path of its own. In a shared path the odd-even rule would
        // leave holes where two rectangles overlap.
        for (int i = 0; i < adet; ++i) {
            QPainterPath yol;
            yol.addRect(r[i]);
            drawPath(yol);
        }
    }

    void drawLines(const QLineF* cizgiler, int adet) override
    {
        if (_kalem.style() == Qt::NoPen || adet <= 0)
            return;
        QPainterPath yol;
        for (int i = 0; i < adet; ++i) {
            yol.moveTo(cizgiler[i].p1());
            yol.lineTo(cizgiler[i].p2());
        }
        // The segments share one path and one stroke, so a translucent pen does not darken where
        // they cross. The brush is off meanwhile, since the path is not meant to enclose an area.
        const QBrush f = _firca;
        _firca = Qt::NoBrush;
        drawPath(yol);
        _firca = f;
    }

    void drawPoints(const QPointF* noktalar, int adet) override
    {
        QPainterPath yol;
        for (int i = 0; i < adet; ++i) {
            yol.moveTo(noktalar[i]);
            yol.lineTo(noktalar[i]);
        }
        const QBrush f = _firca;
        _firca = Qt::NoBrush;
        drawPath(yol);
        _firca = f;
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& resim, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (resim.isNull() || r.isEmpty())
            return;
        // The source area is widened to whole pixels and cut to the image; if nothing remains,
        // nothing is drawn.
        const QRect kaynak = sr.toAlignedRect().intersected(resim.rect());
        if (kaynak.isEmpty())
            return;
        const QImage parca = kaynak == resim.rect() ? resim : resim.copy(kaynak);
        hazirla(false, false, true);
        // The image's position in this content's list is also its name, so the number must be
        // taken before the image is appended.
        const int no = static_cast<int>(_c._resimler.size());
        _c._resimler.push_back(resimKodla(parca, no));
        // The unit square of image space, its first row at the top of `r`.
        const QTransform t = QTransform(r.width(), 0, 0, -r.height(), r.left(), r.bottom()) * _matris;
        // For a target at (10, 20) of 100 by 50, image point (0, 0) lands on (10, 70) and (0, 1)
        // on (10, 20), which puts the first row at the top before the painter's own matrix
        // applies.
        QByteArray& b = _c._akis;
        b.append("q ");
        matris(b, t);
        b.append("/I" + QByteArray::number(no) + " Do Q\n");
    }

    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        if (_kalem.style() == Qt::NoPen || ti.text().isEmpty())
            return;
        // The text is shaped again through the shared cache, not taken from Qt's prepared glyphs,
        // so repeated texts reuse the same outlines.
        const auto yazi = _c._kaynaklar.yazi(ti.font(), ti.text(), ti.renderFlags() & QTextItem::RightToLeft);
        if (yazi->glifler.empty())
            return;
        // Glyphs are filled outlines, so the pen's colour must act as the brush while the state is
        // written. The real brush returns at once, or the next shape would be filled with the text
        // colour.
        const QBrush firca = _firca;
        _firca = QBrush(_kalem.color());
        hazirla(true, false);
        _firca = firca;
        glifleriYaz(*yazi, QTransform::fromTranslate(p.x(), p.y()) * _matris);
    }

    // Places an already shaped text by the given matrix instead of the painter's. Painter opacity
    // and clipping are bypassed too: opacity counts as 1, so the colour's own alpha alone decides,
    // and an open clip block is closed first.
    void yaziKoy(const PdfCizimKaynaklari::Yazi& yazi, QPointF taban, QColor renk, const QTransform& t)
    {
        if (yazi.glifler.empty())
            return;
        const QBrush firca = _firca;
        const double opaklik = _opaklik;
        _firca = QBrush(renk);
        _opaklik = 1;
        hazirla(true, false, false, true);
        _firca = firca;
        _opaklik = opaklik;
        glifleriYaz(yazi, QTransform::fromTranslate(taban.x(), taban.y()) * t);
    }

    // A reusable drawing, outside any painter; it starts opaque, as it was drawn.
    void cizimKoy(int no, const QTransform& t)
    {
        kirpmaBloguKapat();
        QByteArray& b = _c._akis;
        b.append("q ");
        // A form inherits the alpha in force where it is placed. Once the stream has set one, full
        // opacity is set inside this q block; the following Q restores the earlier alpha, so the
        // remembered state stays correct.
        if (_durum.alfa != varsayilanAlfa)
            b.append("/A" + QByteArray::number(alfa(255, 255)) + " gs ");
        matris(b, t);
        b.append("/F" + QByteArray::number(no) + " Do Q\n");
        // Each drawing is listed once however often it is placed, because the list becomes the
        // entries of the resource dictionary.
        if (std::find(_c._cizimler.begin(), _c._cizimler.end(), no) == _c._cizimler.end())
            _c._cizimler.push_back(no);
    }

    void kirpmaBloguKapat()
    {
        // Q undoes all state set inside the block, so the remembered state must go back with it;
        // otherwise a colour set inside would be taken as still in force and not be written again.
        if (_blokAcik) {
            _c._akis.append("Q\n");
            _blokAcik = false;
            _durum = _blokOncesi;
        }
        // Matches neither 0, which means no clip, nor a real version, so the next operation has to
        // decide about the clip afresh.
        _yazilanKirpma = -1;
    }

private:
    // Each glyph's outline placed at its offset from the last, filled with the current colour.
    void glifleriYaz(const PdfCizimKaynaklari::Yazi& yazi, const QTransform& t)
    {
        QByteArray& b = _c._akis;
        b.append("q ");
        matris(b, t);
        QPointF onceki;
        for (const PdfCizimKaynaklari::Glif& g : yazi.glifler) {
            // Every cm adds to the one before it within the block, so only the step from the last
            // glyph is written: positions 0, 8 and 15 give no move, then 8, then 7.
            const QPointF d = g.konum - onceki;
            if (d != QPointF()) {
                b.append("1 0 0 1 ");
                sayilar(b, {d.x(), d.y()});
                b.append("cm ");
            }
            b.append("/G" + QByteArray::number(glifAdi(g.no)) + " Do\n");
            onceki = g.konum;
        }
        b.append("Q\n");
    }

    // The name of an alpha pair in this content, in the order of first use.
    int alfa(int dolgu, int cizgi)
    {
        // The index returned here is the number in the /A name, and the writer names its entries
        // by the same list positions. Reordering the list would break the stream's references.
        const std::pair<int, int> a{dolgu, cizgi};
        auto& l = _c._alfalar;
        const auto it = std::find(l.begin(), l.end(), a);
        if (it != l.end())
            return static_cast<int>(it - l.begin());
        l.push_back(a);
        return static_cast<int>(l.size() - 1);
    }

    // The name of a document glyph in this content, in the order of first use.
    int glifAdi(int no)
    {
        // Document-wide glyph numbers can be large and sparse on one page, so each content has its
        // own short names. The name is the position in the glyph list, which the writer relies on
        // when it builds the resources.
        const auto [it, yeni] = _c._glifAdlari.try_emplace(no, static_cast<int>(_c._glifler.size()));
        if (yeni)
            _c._glifler.push_back(no);
        return it->second;
    }

    void kirpmaDegistir(const QPainterPath& yol, Qt::ClipOperation islem)
    {
        // The path is mapped through the matrix in force now and kept that way, so later
        // transforms do not move the clip. Intersecting when there is no clip yet simply takes the
        // new path.
        switch (islem) {
        case Qt::NoClip: _kirpma.reset(); break;
        case Qt::ReplaceClip: _kirpma = _matris.map(yol); break;
        case Qt::IntersectClip: _kirpma = _kirpma ? _kirpma->intersected(_matris.map(yol)) : _matris.map(yol); break;
        }
        ++_kirpmaSurumu;
    }

    // Writes the clip and the parts of the graphics state the next operation needs.
    void hazirla(bool doldur, bool ciz, bool resim = false, bool kirpmasiz = false)
    {
        // Version 0 stands for no clip. If it equals the version already in the stream, the block
        // stays open and consecutive shapes share it.
        const int istenen = _kirpmaAcik && !kirpmasiz ? _kirpmaSurumu : 0;
        if (istenen != _yazilanKirpma) {
            if (_blokAcik) {
                _c._akis.append("Q\n");
                _blokAcik = false;
                _durum = _blokOncesi;
            }
            if (istenen && _kirpma) {
                // The state is saved just before q, since that is exactly what the matching Q will
                // bring back.
                _blokOncesi = _durum;
                _c._akis.append("q ");
                yolYaz(_c._akis, *_kirpma, nullptr);
                _c._akis.append(_kirpma->fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
                _blokAcik = true;
            }
            _yazilanKirpma = istenen;
        }
        QByteArray& b = _c._akis;
        // Painter opacity scales the colour's alpha: 128 at 0.5 gives 64. An image has no brush,
        // so opacity alone counts, and a part that is not painted is taken as opaque.
        const int dolguAlfa = doldur  ? int(std::lround(_firca.color().alpha() * _opaklik))
                              : resim ? int(std::lround(255 * _opaklik))
                                      : 255;
        const int cizgiAlfa = ciz ? int(std::lround(_kalem.color().alpha() * _opaklik)) : 255;
        // Content that stays opaque never gets an alpha operator. Once an alpha has been set, a
        // return to full opacity must be written out as well.
        if (dolguAlfa != 255 || cizgiAlfa != 255 || _durum.alfa != varsayilanAlfa) {
            const int a = alfa(dolguAlfa, cizgiAlfa);
            if (a != _durum.alfa) {
                b.append("/A" + QByteArray::number(a) + " gs\n");
                _durum.alfa = a;
            }
        }
        // Writes a colour only if it differs from the one in force. The comparison leaves alpha
        // out, as rgb() reports it as opaque and the alpha operator above carries it. Channels are
        // scaled to 0..1, so 128 becomes 0.502.
        const auto renk = [&b](std::optional<QRgb>& yazilan, QRgb c, const char* islec) {
            if (yazilan == c)
                return;
            sayilar(b, {qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0});
            b.append(islec);
            yazilan = c;
        };
        if (doldur)
            renk(_durum.dolgu, _firca.color().rgb(), "rg\n");
        if (ciz) {
            renk(_durum.cizgi, _kalem.color().rgb(), "RG\n");
            const double w = _kalem.widthF();
            if (_durum.kalinlik != w) {
                sayi(b, w);
                b.append(" w\n");
                _durum.kalinlik = w;
            }
            // PDF's cap codes: 0 ends flat at the point, 1 is round, 2 is a projecting square.
            const int uc = _kalem.capStyle() == Qt::FlatCap ? 0 : _kalem.capStyle() == Qt::RoundCap ? 1 : 2;
            if (uc != _durum.uc) {
                b.append(QByteArray::number(uc) + " J\n");
                _durum.uc = uc;
            }
            const int bir = _kalem.joinStyle() == Qt::RoundJoin ? 1 : _kalem.joinStyle() == Qt::BevelJoin ? 2 : 0;
            if (bir != _durum.birlesim) {
                b.append(QByteArray::number(bir) + " j ");
                sayi(b, std::max(1.0, _kalem.miterLimit()));
                b.append(" M\n");
                _durum.birlesim = bir;
            }
            // Qt gives dashes in pen widths, PDF in drawing units, so each is multiplied by the
            // width: pattern 4, 2 with a pen of 2 becomes "[8 4 ] 0 d". A width of 0 counts as 1
            // here, or all dashes would have no length. A solid pen writes the empty pattern,
            // which ends an earlier dash.
            QByteArray tire = "[] 0 d";
            if (_kalem.style() != Qt::SolidLine) {
                const double birim = w > 0 ? w : 1;
                tire = "[";
                for (double d : _kalem.dashPattern()) {
                    sayi(tire, d * birim);
                    tire.append(' ');
                }
                tire.append("] ");
                sayi(tire, _kalem.dashOffset() * birim);
                tire.append(" d");
            }
            if (_durum.tire != tire) {
                b.append(tire + '\n');
                _durum.tire = tire;
            }
        }
    }

    PdfCizim& _c;
    QTransform _matris;
    QPen _kalem;
    QBrush _firca;
    double _opaklik = 1;
    // Already mapped through the matrix that held when it was set; absent when no clip is defined.
    std::optional<QPainterPath> _kirpma;
    bool _kirpmaAcik = false;
    // Starts at 1 because 0 is reserved for drawing without a clip.
    int _kirpmaSurumu = 1;
    // The clip version now in the stream: 0 for none, -1 when the next operation must settle it
    // again.
    int _yazilanKirpma = 0;
    bool _blokAcik = false;

    // The graphics state the stream has in force; unknown parts are written before their first use.
    static constexpr int varsayilanAlfa = -1;  // opaque, as every stream and drawing starts
    struct Durum {
        std::optional<QRgb> dolgu;
        std::optional<QRgb> cizgi;
        int alfa = varsayilanAlfa;
        std::optional<double> kalinlik;
        // -1 is no PDF cap or join code, so the first stroke writes both.
        int uc = -1;
        int birlesim = -1;
        std::optional<QByteArray> tire;
    };
    Durum _durum;
    Durum _blokOncesi;  // as it was when the clip block opened, and is again when it closes
};

// ---------------------------------------------------------------------------------------------

PdfCizim::PdfCizim(PdfCizimKaynaklari& kaynaklar, QSizeF boyut)
    : _kaynaklar(kaynaklar), _boyut(boyut), _motor(std::make_unique<PdfCizimMotoru>(*this))
{
    // Pages are built and freed on several threads at once: heap memory is kept rather than
    // returned and faulted in again for every page.
    PdfDokuman::yaziciBellegiAyarla();
    // Starts with 32 KiB so that a typical stream does not have to grow in many small steps.
    _akis.reserve(1 << 15);
}

// Defined here because the owned engine's class is complete only in this file, and deleting it
// needs the full type.
PdfCizim::~PdfCizim() = default;

QTransform PdfCizim::sayfaYerlesimi(QSizeF boyut, bool isYatay)
{
    // Landscape swaps the sheet's sides before the margins are taken off.
    const QSizeF alan = isYatay ? QSizeF(a4Yukseklik - 2 * kenar, a4Genislik - 2 * kenar)
                                : QSizeF(a4Genislik - 2 * kenar, a4Yukseklik - 2 * kenar);
    if (boyut.width() <= 0 || boyut.height() <= 0)
        return QTransform::fromTranslate(kenar, kenar);
    // The smaller ratio lets both sides fit, and the spare room is split evenly. In an area of 500
    // by 800, a 1000 by 1000 page is scaled by 0.5 and gets 150 above and below it.
    const double olcek = std::min(alan.width() / boyut.width(), alan.height() / boyut.height());
    const double x = kenar + (alan.width() - boyut.width() * olcek) / 2;
    const double y = kenar + (alan.height() - boyut.height() * olcek) / 2;
    return QTransform(olcek, 0, 0, olcek, x, y);
}

std::unique_ptr<PdfCizim> PdfCizim::sayfa(PdfCizimKaynaklari& kaynaklar, QSizeF boyut, bool isYatay)
{
    std::unique_ptr<PdfCizim> c(new PdfCizim(kaynaklar, boyut));
    c->_sayfa = true;
    const QTransform y = sayfaYerlesimi(boyut, isYatay);
    const double sayfaH = isYatay ? a4Genislik : a4Yukseklik;
    // Pixels, y down, onto the sheet's points, y up.
    c->_akis.append("q ");
    // The negative vertical scale turns the axis over: with a sheet 800 high, an offset of 20 and
    // a scale of 0.5, pixel row 0 lies at 780 and row 100 at 730. The q opened here is closed when
    // the content is finished.
    matris(c->_akis, QTransform(y.m11(), 0, 0, -y.m22(), y.dx(), sayfaH - y.dy()));
    return c;
}

std::unique_ptr<PdfCizim> PdfCizim::cizim(PdfCizimKaynaklari& kaynaklar, QSizeF boyut)
{
    // A drawing gets no sheet matrix and stays in its own pixels; the page that places it supplies
    // the position and the turned axis.
    return std::unique_ptr<PdfCizim>(new PdfCizim(kaynaklar, boyut));
}

QPaintEngine* PdfCizim::paintEngine() const
{
    return _motor.get();
}

void PdfCizim::cizimKoy(int no, const QTransform& t)
{
    _motor->cizimKoy(no, t);
}

void PdfCizim::yaziKoy(const PdfCizimKaynaklari::Yazi& yazi, QPointF taban, QColor renk, const QTransform& t)
{
    _motor->yaziKoy(yazi, taban, renk, t);
}

PdfIcerik PdfCizim::bitir()
{
    // The order matters: the clip block lies inside the page's q block, so its Q has to come
    // first. Only then is the stream complete and ready to be compressed.
    _motor->kirpmaBloguKapat();
    if (_sayfa)
        _akis.append("Q\n");
    PdfIcerik i;
    i.boyut = _boyut;
    i.akis = sikistir(_akis);
    i.resimler = std::move(_resimler);
    i.glifler = std::move(_glifler);
    i.alfalar = std::move(_alfalar);
    i.cizimler = std::move(_cizimler);
    // Moved-from containers have no guaranteed content, so they are emptied explicitly together
    // with the name table that matches the glyph list.
    _akis.clear();
    _resimler.clear();
    _glifler.clear();
    _glifAdlari.clear();
    _alfalar.clear();
    _cizimler.clear();
    return i;
}

int PdfCizim::metric(PaintDeviceMetric metrik) const
{
    // As an image of the same size: 96 dots per inch.
    switch (metrik) {
    case PdmWidth: return int(std::ceil(_boyut.width()));
    case PdmHeight: return int(std::ceil(_boyut.height()));
    // Pixels to millimetres, rounded up: 96 pixels are 25.4 mm and are reported as 26.
    case PdmWidthMM: return int(std::ceil(_boyut.width() * 25.4 / 96));
    case PdmHeightMM: return int(std::ceil(_boyut.height() * 25.4 / 96));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metrik);
}

// ---------------------------------------------------------------------------------------------

namespace {
// Objects written last, numbered first.
constexpr int nesneKatalog = 1;
constexpr int nesneSayfalar = 2;
constexpr int nesneBilgi = 3;
// Pages, streams and other resources are numbered from here on, as 1 to 3 are reserved for objects
// whose content is known only at the end.
constexpr int ilkSerbestNesne = 4;

QByteArray pdfMetni(const QString& s)
{
    // UTF-16BE with its byte-order mark, as a hex string.
    QByteArray b = "<FEFF";
    // The added 0x10000 forces five hex digits, and dropping the first leaves four with leading
    // zeros: "A" is 0x41, becomes 10041 and is written as 0041. Characters beyond 16 bits are
    // already two units in a QString.
    for (QChar c : s)
        b += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return b + '>';
}

QByteArray nesneRef(int no)
{
    return QByteArray::number(no) + " 0 R";
}
}

PdfAkisYazici::PdfAkisYazici(QIODevice& cihaz, bool isYatay, QString baslik)
    : _cihaz(cihaz), _isYatay(isYatay), _baslik(std::move(baslik))
{
    // Holds places for the reserved objects, so the next object appended becomes number 4. The
    // closing step fills in their real offsets.
    _konumlar.assign(ilkSerbestNesne - 1, 0);
    // The comment with bytes above 127 marks the file as binary for programs that would otherwise
    // treat it as text.
    _yaz("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

void PdfAkisYazici::_yaz(const QByteArray& b)
{
    // The first failed or short write is final: later calls do nothing, so nothing is appended
    // after a gap. The position advances only by bytes fully written, because the offsets in the
    // cross-reference table depend on it.
    if (_hata)
        return;
    if (_cihaz.write(b) != b.size()) {
        _hata = true;
        return;
    }
    _konum += b.size();
}

int PdfAkisYazici::_nesneBaslat()
{
    // The offset is taken before the object's first byte, and object n is entry n - 1 of the list.
    // An object must be ended before another is started, since objects cannot be nested in the
    // file.
    _konumlar.push_back(_konum);
    const int no = static_cast<int>(_konumlar.size());
    _yaz(QByteArray::number(no) + " 0 obj\n");
    return no;
}

int PdfAkisYazici::_akisYaz(const QByteArray& sozluk, const QByteArray& veri)
{
    const int no = _nesneBaslat();
    // The length counts the data alone; the line break before endstream is not part of it.
    _yaz("<< " + sozluk + " /Length " + QByteArray::number(veri.size()) + " >>\nstream\n");
    _yaz(veri);
    _yaz("\nendstream\nendobj\n");
    return no;
}

QByteArray PdfAkisYazici::_kaynaklariYaz(PdfIcerik& icerik)
{
    // Writes the objects a content needs and returns its resource dictionary as text. Since it may
    // write whole objects, it has to run before the object that will hold this dictionary is
    // started.
    QByteArray x;
    for (PdfResimNesnesi& r : icerik.resimler) {
        QByteArray sozluk = r.sozluk;
        // The mask is written before its image, whose dictionary needs the mask's object number.
        if (r.maskeSozluk)
            sozluk += " /SMask " + nesneRef(_akisYaz(*r.maskeSozluk, r.maskeVeri));
        x += " /I" + QByteArray::number(r.no) + ' ' + nesneRef(_akisYaz(sozluk, r.veri));
        // The image bytes are no longer needed once written, so the memory is released before the
        // rest of the content follows.
        r.veri.clear();
        r.maskeVeri.clear();
    }
    // A glyph outline is a form filled with the colour of the text that places it; it is written
    // where a content first names it.
    for (size_t i = 0; i < icerik.glifler.size(); ++i) {
        const int g = icerik.glifler[i];
        // An outline is stored once per document: later contents refer to the same object, though
        // each may know it by a different local name.
        auto it = _glifNesneleri.find(g);
        if (it == _glifNesneleri.end()) {
            const PdfCizimKaynaklari::GlifTanimi t = _kaynaklar.glif(g);
            QByteArray sozluk = "/Type /XObject /Subtype /Form /BBox ";
            dizi(sozluk, {t.sinir.left(), t.sinir.top(), t.sinir.right(), t.sinir.bottom()});
            it = _glifNesneleri.emplace(g, _akisYaz(sozluk, t.yol)).first;
        }
        x += " /G" + QByteArray::number(qsizetype(i)) + ' ' + nesneRef(it->second);
    }
    for (int f : icerik.cizimler)
        if (f >= 0 && size_t(f) < _cizimler.size())
            x += " /F" + QByteArray::number(f) + ' ' + nesneRef(_cizimler[size_t(f)]);
    QByteArray d;
    for (size_t i = 0; i < icerik.alfalar.size(); ++i) {
        // Equal alpha pairs share one object throughout the document. The first value is for fills
        // and the second for strokes, both scaled from 0..255 to 0..1.
        auto it = _alfaNesneleri.find(icerik.alfalar[i]);
        if (it == _alfaNesneleri.end()) {
            QByteArray govde = "<< /Type /ExtGState /ca ";
            sayi(govde, icerik.alfalar[i].first / 255.0);
            govde += " /CA ";
            sayi(govde, icerik.alfalar[i].second / 255.0);
            const int no = _nesneBaslat();
            _yaz(govde + " >>\nendobj\n");
            it = _alfaNesneleri.emplace(icerik.alfalar[i], no).first;
        }
        d += " /A" + QByteArray::number(qsizetype(i)) + ' ' + nesneRef(it->second);
    }
    QByteArray k = "<< /ProcSet [/PDF /ImageB /ImageC]";
    if (!x.isEmpty())
        k += " /XObject <<" + x + " >>";
    if (!d.isEmpty())
        k += " /ExtGState <<" + d + " >>";
    return k + " >>";
}

// Stores a reusable drawing and returns the index by which pages place it, or -1 once writing has
// failed. The index counts drawings and is not the PDF object number, which the list keeps.
int PdfAkisYazici::cizimYaz(PdfIcerik cizim)
{
    if (_hata)
        return -1;
    QByteArray sozluk = "/Type /XObject /Subtype /Form /BBox ";
    // The box also clips: whatever was painted outside the drawing's size does not show on the
    // page.
    dizi(sozluk, {0, 0, cizim.boyut.width(), cizim.boyut.height()});
    sozluk += " /Resources " + _kaynaklariYaz(cizim) + " /Filter /FlateDecode";
    const int nesne = _akisYaz(sozluk, cizim.akis);
    _cizimler.push_back(nesne);
    return _hata ? -1 : static_cast<int>(_cizimler.size() - 1);
}

bool PdfAkisYazici::sayfaYaz(PdfIcerik sayfa)
{
    if (_hata)
        return false;
    // Resources, then content, then the page object: the page names the other two by number, so
    // they must exist first. Its parent, object 2, is written later, which PDF permits because
    // references are resolved through the table.
    const QByteArray kaynak = _kaynaklariYaz(sayfa);
    const int icerik = _akisYaz("/Filter /FlateDecode", sayfa.akis);
    const int no = _nesneBaslat();
    QByteArray b = "<< /Type /Page /Parent " + nesneRef(nesneSayfalar) + " /MediaBox ";
    dizi(b, {0, 0, _isYatay ? PdfCizim::a4Yukseklik : PdfCizim::a4Genislik,
             _isYatay ? PdfCizim::a4Genislik : PdfCizim::a4Yukseklik});
    b += " /Resources " + kaynak + " /Contents " + nesneRef(icerik) + " >>\nendobj\n";
    _yaz(b);
    _sayfalar.push_back(no);
    return !_hata;
}

bool PdfAkisYazici::bitir()
{
    if (_hata)
        return false;
    auto nesneYaz = [this](int no, const QByteArray& govde) {
        // Puts the true offset into the place reserved in the constructor; without it the table
        // would send a reader to byte 0 for these objects.
        _konumlar[size_t(no - 1)] = _konum;
        _yaz(QByteArray::number(no) + " 0 obj\n" + govde + "\nendobj\n");
    };
    QByteArray kids = "<< /Type /Pages /Kids [";
    // The pages appear in the order they were written, so callers must write them in reading
    // order.
    for (int s : _sayfalar)
        kids += nesneRef(s) + ' ';
    nesneYaz(nesneSayfalar, kids + "] /Count " + QByteArray::number(qsizetype(_sayfalar.size())) + " >>");
    nesneYaz(nesneKatalog, "<< /Type /Catalog /Pages " + nesneRef(nesneSayfalar) + " >>");
    nesneYaz(nesneBilgi, "<< /Creator " + pdfMetni(QStringLiteral("Morvena")) + " /Title " + pdfMetni(_baslik) + " >>");

    // Taken before the table is written, since startxref has to point at its first byte.
    const qint64 xref = _konum;
    // Each entry must be exactly 20 bytes, hence the ten-digit offsets and the space before the
    // line break: offset 1234 is written as 0000001234. Entry 0 is the head of the free list,
    // which is why the count is one more than the number of objects.
    QByteArray t = "xref\n0 " + QByteArray::number(qsizetype(_konumlar.size() + 1)) + "\n0000000000 65535 f \n";
    for (qint64 k : _konumlar)
        t += QByteArray::number(k).rightJustified(10, '0') + " 00000 n \n";
    t += "trailer\n<< /Size " + QByteArray::number(qsizetype(_konumlar.size() + 1)) + " /Root " + nesneRef(nesneKatalog) +
         " /Info " + nesneRef(nesneBilgi) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    _yaz(t);
    // A failure anywhere in the closing writes also shows up here, as the error flag stays set.
    return !_hata;
}
