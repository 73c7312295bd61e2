/*
 * Draws optical answer forms to QImage or onto a caller's painter, and lays finished forms out on
 * pages. Geometry comes in grid cells and becomes pixels by multiplying with the form's katsayi.
 * formCiz draws the blank form, either from part images made by alanImage, uyariImage and
 * bilgiImage or, for vector output, by running the same part painters in place. ogrenciCiz then
 * adds one student's text, marks and photo on top, so the blank form has to be there first.
 * Refused or failed images travel as null QImage and end as nullopt in pngYap; the coroutines at
 * the end wrap the plain functions.
 */
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include "morvena/core/dil.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/dokuman/pdf/pdf_cizim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/resim_helper.h"
#include "arayuz/io/servis/dagitim_ayar.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

// Pixel sizes are cell sizes times the scale, truncated; a product a rounding step below a whole
// number (43.4 × 50) still counts as that number.
int piksel(double v)
{
    // The nudge follows the sign, so negative products are also pulled away from zero before the
    // cut: -2.9999999 gives -3, while -2.5 still gives -2.
    return int(std::trunc(v + (v >= 0 ? 1e-6 : -1e-6)));
}

// Images above this many bytes are refused, as the image reader refuses to decode them.
constexpr int64_t enBuyukResimBayt = int64_t(256) << 20;

// A white (or transparent) image of the size; a null image when it cannot be allocated.
QImage yeniResim(int64_t w, int64_t h, QColor dolgu = QColor::fromRgba(ResimOlusturucu::beyaz))
{
    // Width and height are multiplied as 64-bit numbers at four bytes a pixel. The limit is
    // 268435456 bytes, so 8192 × 8192 is exactly the largest square that passes. Callers have to
    // test for the null image before they open a painter on it.
    if (w <= 0 || h <= 0 || w * h * 4 > enBuyukResimBayt)
        return QImage();
    QImage r(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the fill is needed even for a transparent
    // ground.
    if (!r.isNull())
        r.fill(dolgu);
    return r;
}

// Common painter state for drawing on images and pages. The fixed left-to-right direction matters
// because QPainter mirrors Qt::AlignLeft under a right-to-left layout, while the text positions
// here are worked out as absolute left edges. It changes the painter it is given, so the drawing
// functions that take a foreign painter call it between save and restore.
void hazirla(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setLayoutDirection(Qt::LeftToRight);
}

// Turns a null image into nullopt, so a size refused by yeniResim reaches the caller as "no
// picture" without a further check on the way. Painters on the image must have ended before it is
// encoded.
std::optional<QByteArray> pngYap(const QImage& resim)
{
    if (resim.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!resim.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

// Square caps run half the stroke width past the end points, which closes the corner where two
// separately drawn lines meet; miter joins keep the corners of rectangles sharp.
QPen duzKalem(QColor renk, double kalinlik)
{
    QPen kalem(renk, kalinlik);
    kalem.setCapStyle(Qt::SquareCap);
    kalem.setJoinStyle(Qt::MiterJoin);
    return kalem;
}

// A field that is not attached to a form is drawn at 50 pixels per cell, the scale at which
// formCiz's stroke width equals koyuluk.
int katsayiOf(const KoordinatAlan& alan)
{
    return alan.koordinatForm ? alan.koordinatForm->katsayi : 50;
}

// Band alpha by stroke width: only the three darkness steps at 50 pixels per cell differ.
int zebraAlfa(double kalinlik)
{
    // The comparison is exact and the width arrives already scaled. At 30 pixels per cell,
    // darkness 2 arrives as 2 * 30 / 50 = 1.2 and so gets the 25 at the end.
    if (kalinlik == 2)
        return 35;
    if (kalinlik == 3)
        return 50;
    return 25;
}

// Replaces the alpha of the colour and does not multiply it: a half-transparent colour given 40
// ends at 40.
QColor alfali(QColor renk, int alfa)
{
    QColor c = renk;
    c.setAlpha(alfa);
    return c;
}

QImage resimCoz(const QByteArray& bytes)
{
    return ResimHelper::getUiImageFromUint8List(bytes);
}

// The picture scaled to the width with its proportions (also enlarged); the decoded original
// when scaling fails.
QImage genisligeGetir(const QByteArray& bytes, int genislik)
{
    // The bytes are decoded first to learn the width. A picture already at the target width is
    // returned without a second round of encoding and decoding; one that cannot be decoded comes
    // back null, which callers have to check.
    QImage resim = resimCoz(bytes);
    if (resim.isNull() || resim.width() == genislik)
        return resim;
    // The helper takes and returns encoded bytes, hence the second decoding below. When it fails,
    // the result keeps its original width, so callers cannot count on getting exactly genislik.
    const auto olcekli = ResimHelper::boyutlandir(bytes, genislik, false, 100);
    if (olcekli) {
        QImage yeni = resimCoz(*olcekli);
        if (!yeni.isNull())
            return yeni;
    }
    return resim;
}

// The path depends on the record's field a alone, so reading and writing meet at the same file,
// and a new picture for the same record replaces the old one. The extension is fixed; the bytes
// are stored as they come, without conversion.
QString uyariResimYolu(const OptikFormUyariEntity& uyari)
{
    return FileHelper::getKlasor(QLatin1String(ResimOlusturucu::uyariResimKlasoru)) + QString::number(uyari.a) +
           QStringLiteral(".jpg");
}

// Splits into whole code points, not UTF-16 units, so a character outside the basic plane takes
// one cell and one bubble column instead of two.
QList<uint> kodNoktalari(const QString& metin)
{
    return metin.toUcs4();
}

QString kodNoktasi(uint k)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(&k), 1);
}

}

// Built at the first call and shared afterwards; the language makes that first initialisation
// happen once even with several threads.
const FormSabitleri& ResimOlusturucu::sabitler()
{
    static const FormSabitleri s = FormSabitleri::getSurum();
    return s;
}

QFont ResimOlusturucu::yaziTipi(double pikselBoyut, int agirlik)
{
    // The text engine's default typeface, which the program ships in every weight drawn here,
    // measured by its own advances: hinting, which the machine's font configuration chooses,
    // would move the letters of a form from one machine to the next.
    QFont f;
    // Whole pixels, at least 1, because Qt does not accept a pixel size of zero or less.
    // drawString depends on this rounding when it calculates its reduced sizes.
    f.setPixelSize(std::max(1, int(std::lround(pikselBoyut))));
    f.setWeight(QFont::Weight(agirlik));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Draws the text of one box in a single line, or in two when fitting calls for it. The text is
// measured first, then shrunk or split by calling itself with fitting switched off, then placed
// and drawn. The font is 18/30 of a cell times the option's factor: at katsayi 50 that is 30
// pixels, and 24 with a factor of 0.8.
void ResimOlusturucu::drawString(QPainter& painter, const Dortgen& dortgen, QColor renk, bool isYuksekPerformans,
                                 int katsayi, const YaziSecenek& secenek)
{
    if (dortgen.yazi.isEmpty())
        return;
    // Bold wins over the bubble rule: a bold box keeps its weight in high performance mode, and
    // the extra light weight goes to bubbles that are not bold.
    int agirlik = QFont::Normal;
    if (dortgen.isKalin)
        agirlik = QFont::Bold;
    else if (dortgen.isDaire && isYuksekPerformans)
        agirlik = QFont::ExtraLight;
    const QFont font = yaziTipi(katsayi * 18.0 / 30.0 * secenek.fontKucultmeKatsayisi, agirlik);
    // A PDF page takes the line laid out once for the whole document: Qt measures and shapes for
    // one thread at a time, and the pages are drawn side by side.
    auto* pdf = dynamic_cast<PdfCizim*>(painter.device());
    std::shared_ptr<const PdfCizimKaynaklari::Yazi> duzen;
    if (pdf)
        duzen = pdf->kaynaklar().yazi(font, dortgen.yazi, false);
    // Measures with the same source that will draw: the document's shared layouts on a PDF page,
    // font metrics elsewhere or when no layout is returned. Mixing the two could make a fitted
    // text wider than was calculated.
    auto olc = [&](const QFont& f, const QString& metin) -> std::pair<double, double> {
        if (pdf) {
            if (const auto y = pdf->kaynaklar().yazi(f, metin, false))
                return {y->genislik, y->yukseklik};
        }
        const QFontMetricsF olcu(f);
        return {olcu.horizontalAdvance(metin), olcu.height()};
    };
    double w = 0;
    double h = 0;
    if (duzen) {
        w = duzen->genislik;
        h = duzen->yukseklik;
    } else {
        std::tie(w, h) = olc(font, dortgen.yazi);
    }
    const QRectF r = dortgen.getRectReal(katsayi);

    // A pixel clear of the box's lines on each side.
    const double alan = r.width() - 2;
    // Fitting reacts to width alone. Since w is greater than alan and alan is positive, the
    // divisions by w and by the font size below have non-zero divisors.
    if (secenek.sigdir && w > alan && alan > 0 && r.height() > 0) {
        const double boy = font.pixelSize();
        // The factor for keeping one line. With a box 200 pixels wide, alan is 198; a text 396
        // wide gives 0.5, so a 30 pixel font would drop to 15.
        const double tekOran = alan / w;
        // The two lines split at the blank that leaves the longer of them shortest.
        QString ust, alt;
        double ikiOran = 0;
        // Tries each blank as a break. Trimming both halves removes the extra blanks of a run, and
        // a break that leaves one side empty is skipped.
        for (qsizetype i = dortgen.yazi.indexOf(QLatin1Char(' ')); i > 0; i = dortgen.yazi.indexOf(QLatin1Char(' '), i + 1)) {
            const QString a = dortgen.yazi.left(i).trimmed(), b = dortgen.yazi.mid(i + 1).trimmed();
            if (a.isEmpty() || b.isEmpty())
                continue;
            const double enUzun = std::max(olc(font, a).first, olc(font, b).first);
            // Three limits on a split: no enlargement, the longer line within the width, and two
            // line heights within the box. For halves 190 and 200 wide, alan 198, line height 36
            // and box height 50, the limits are 1, 0.99 and 50 / 72 = 0.69, so 0.69 counts.
            const double oran = std::min({1.0, alan / enUzun, r.height() / (2 * h)});
            // The strict comparison keeps the first of equally good breaks, and starting from 0
            // means ust and alt are filled whenever ikiOran is above 0.
            if (oran > ikiOran) {
                ikiOran = oran;
                ust = a;
                alt = b;
            }
        }
        YaziSecenek kucuk = secenek;
        // Ends the recursion after one level: the inner call draws at the calculated size and does
        // not measure for fitting again.
        kucuk.sigdir = false;
        // Whole pixel sizes, rounded down, so the smaller text is no wider than the box.
        auto olcekle = [&](double oran) {
            // The new size is expressed as a factor on the old one. With boy 30 and a ratio of
            // 0.69, 20.8 is cut to 20 and the factor becomes 20/30, which yaziTipi turns back into
            // 20 pixels. The lower bound of 1 keeps the factor from reaching zero for very long
            // texts.
            kucuk.fontKucultmeKatsayisi = secenek.fontKucultmeKatsayisi * std::max(1.0, std::floor(boy * oran)) / boy;
        };
        // Two lines are used when they allow larger letters than one line; on a tie the text stays
        // in one. In the example above 0.69 beats 0.5, so the text is set at 20 pixels in two
        // lines instead of 15 in one.
        if (ikiOran > tekOran) {
            olcekle(ikiOran);
            // Copies keep the weight and bubble flags of the box, so both lines get the same font.
            // Each takes half of the height and is then placed in its half like any other box.
            Dortgen ilk = dortgen, ikinci = dortgen;
            ilk.h = ikinci.h = dortgen.h / 2;
            ikinci.y = dortgen.y + dortgen.h / 2;
            ilk.yazi = ust;
            ikinci.yazi = alt;
            drawString(painter, ilk, renk, isYuksekPerformans, katsayi, kucuk);
            drawString(painter, ikinci, renk, isYuksekPerformans, katsayi, kucuk);
        } else {
            olcekle(tekOran);
            drawString(painter, dortgen, renk, isYuksekPerformans, katsayi, kucuk);
        }
        return;
    }

    double sol = 0;
    double ust = 0;
    // These two options come before textAlign and set the text on the bottom edge of the box, not
    // in its vertical middle. If both are set, the left one wins.
    if (secenek.solAtlaYaz) {
        sol = r.left();
        ust = r.bottom() - h;
    } else if (secenek.sagAtlaYaz) {
        sol = r.right() - w;
        ust = r.bottom() - h;
    } else {
        // Centres on the box: for a box of 200 × 50 at the origin and a text of 80 × 36, the top
        // is 7 and a centred line starts at 60. A text larger than the box sticks out equally on
        // both sides.
        ust = r.center().y() - h / 2;
        switch (secenek.textAlign) {
        case Hiza::orta: sol = r.center().x() - w / 2; break;
        case Hiza::sol: sol = r.left(); break;
        case Hiza::sag: sol = r.right() - w; break;
        }
    }
    // The shared layout is placed without passing on a clip, so it is used only when the painter
    // has none. Parts drawn through yerindeCiz are clipped, and their texts therefore take the
    // drawText way below, even on a PDF page.
    if (duzen && !painter.hasClipping()) {
        // The painter's opacity and transform do not reach the page by themselves on this way, so
        // the opacity is folded into the colour and the transform is handed over. The position is
        // that of the baseline, hence the ascent added to the top edge.
        QColor c = renk;
        c.setAlphaF(c.alphaF() * painter.opacity());
        pdf->yaziKoy(*duzen, QPointF(sol, ust + duzen->ascent), c, painter.combinedTransform());
        return;
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(renk);
    // The rectangle is one pixel wider than the measured text, and clipping is off, so rounding in
    // the measurement cannot cut the last letter.
    painter.drawText(QRectF(sol, ust, w + 1, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     dortgen.yazi);
    painter.restore();
}

// Draws dashes of 4 units every 9, leaving gaps of 5, whatever the pen width; Qt's own dash
// patterns are counted in pen widths and would stretch with a thicker line. A dash has to end
// before the line does: a length of 20 gives 0–4 and 9–13, the next would end at 22 and is left
// out. Lines of length 4 or less draw nothing.
void ResimOlusturucu::setLineDash(QPainter& painter, QPointF bas, QPointF son, const QPen& kalem)
{
    const QPointF fark = son - bas;
    const double uzunluk = std::hypot(fark.x(), fark.y());
    if (uzunluk <= 0)
        return;
    const QPointF yon = fark / uzunluk;
    QPen p = kalem;
    // A flat cap ends exactly at the dash's end; a square one would add half the stroke width on
    // each side and eat into the gaps.
    p.setCapStyle(Qt::FlatCap);
    p.setStyle(Qt::SolidLine);
    painter.save();
    painter.setPen(p);
    for (int i = 0; 9.0 * i + 4 < uzunluk; ++i)
        painter.drawLine(bas + yon * (9.0 * i), bas + yon * (9.0 * i + 4));
    painter.restore();
}

namespace {

// A field at its own origin on a white ground.
void alanCiz(QPainter& p, KoordinatAlan& alan, double kalinlik, bool isYuksekPerformans, bool isZebra, QColor renk)
{
    const int k = katsayiOf(alan);
    // The bands go down first so that lines, labels and bubbles lie over them. High performance
    // mode leaves them out even when they are asked for.
    if (isZebra && !isYuksekPerformans) {
        const QColor bant = alfali(renk, zebraAlfa(kalinlik));
        for (const auto& z : alan.zebraDesenleri)
            p.fillRect(z.getRectReal(k), bant);
    }

    // Solid lines get half the stroke, dashed ones the full stroke. The cap of the dashed pen does
    // not matter, as setLineDash sets its own.
    const QPen duz = duzKalem(renk, kalinlik / 2);
    const QPen kesik(renk, kalinlik);
    for (const auto& c : alan.cizgiler) {
        const QPointF a(c.p1.x * k, c.p1.y * k);
        const QPointF b(c.p2.x * k, c.p2.y * k);
        // In high performance mode a line stays solid only when it is flagged isKesinKoyu; in
        // normal mode the flag has no effect.
        if (isYuksekPerformans && !c.isKesinKoyu) {
            ResimOlusturucu::setLineDash(p, a, b, kesik);
        } else {
            p.setPen(duz);
            p.drawLine(a, b);
        }
    }

    for (const auto& e : alan.etiketler) {
        if (e.isKalin)
            p.fillRect(e.getRectReal(k), alfali(renk, isYuksekPerformans ? 15 : 40));
        ResimOlusturucu::YaziSecenek s;
        // Labels are fitted to their boxes, so a long field title shrinks or breaks into two lines
        // instead of running over its neighbours. The bubble texts further down are drawn without
        // asking for this.
        s.sigdir = true;
        ResimOlusturucu::drawString(p, e, renk, isYuksekPerformans, k, s);
    }

    const QPen daireKalem(renk, kalinlik);
    for (auto& grup : alan.isaretleme) {
        for (auto& d : grup) {
            // drawString reads this flag to choose the light weight, so it has to be set before
            // the call. The write is the reason why the field, and with it the form in formCiz, is
            // taken by non-const reference.
            d.isDaire = true;
            p.setPen(daireKalem);
            p.setBrush(Qt::NoBrush);
            const double r = d.getYaricap() * k;
            p.drawEllipse(d.getMerkezReal(k), r, r);
            ResimOlusturucu::drawString(p, d, renk, isYuksekPerformans, k);
        }
    }
}

// The picture of a picture notice at the notice's width; null without one.
QImage uyariResmi(const KoordinatUyari& uyari)
{
    const int k = uyari.koordinatForm ? uyari.koordinatForm->katsayi : 50;
    const auto bytes = ResimOlusturucu::getOptikFormUyariEntityImage(uyari.optikFormUyariEntity);
    if (!bytes)
        return QImage();
    // Only the width is fixed by the notice; the height follows the picture's proportions, and
    // callers have to work it out from the returned image.
    const QImage resim = genisligeGetir(*bytes, piksel(uyari.ana.w * k));
    // Callers divide by the width to get the height, so an image without width must not leave here
    // as a usable one.
    return resim.isNull() || resim.width() <= 0 ? QImage() : resim;
}

// A notice other than a picture, at its own origin on a white ground.
void uyariCiz(QPainter& p, const KoordinatUyari& uyari, double kalinlik, QColor renk)
{
    const int k = uyari.koordinatForm ? uyari.koordinatForm->katsayi : 50;
    const double w = uyari.ana.w * k;
    const double h = uyari.ana.h * k;
    p.setPen(duzKalem(renk, kalinlik));
    p.setBrush(Qt::NoBrush);
    // The stroke is centred on the notice's edge, so about half of its width falls outside and is
    // cut off by the image or the clip.
    p.drawRect(QRectF(0, 0, w, h));
    YaziData yazi;
    yazi.metin = uyari.ana.yazi;
    yazi.yaziBoyutu = k * 16.0 / 30.0;
    yazi.x = 5;
    yazi.y = 5;
    // Five pixels are kept free on each side at any scale: a notice 500 pixels wide gives the
    // paragraph 490.
    yazi.w = piksel(w) - 10;
    yazi.renk = renk;
    // Kind 2 is the one over which ogrenciCiz puts the student's photo, and its text is centred.
    // The other kinds start at the side where reading begins.
    if (uyari.optikFormUyariEntity.k == 2)
        yazi.hizalama = Qt::AlignHCenter;
    else
        yazi.hizalama = GenelAyar::inst().isRtl() ? Qt::AlignRight : Qt::AlignLeft;
    p.setFont(ResimOlusturucu::yaziTipi(yazi.yaziBoyutu));
    CizimHelper::paragrafYaz(yazi, p);
}

// The info header at its own origin on a white ground.
void bilgiCiz(QPainter& p, const KoordinatForm& form, bool isYuksekPerformans)
{
    using Y = ResimOlusturucu;
    const int k = form.katsayi;
    // The header lines stay one pixel wide at any scale and darkness, unlike the lines of the
    // fields.
    p.setPen(duzKalem(QColor::fromRgba(Y::siyah), 1));
    for (const auto& c : form.bilgiCizgiler)
        p.drawLine(QPointF(c.p1.x * k, c.p1.y * k), QPointF(c.p2.x * k, c.p2.y * k));
    Y::YaziSecenek s;
    // The label sits on the bottom edge of its box at the side where reading begins, at 0.8 of the
    // normal size, which is 24 pixels at katsayi 50.
    s.fontKucultmeKatsayisi = 0.8;
    if (GenelAyar::inst().isRtl())
        s.sagAtlaYaz = true;
    else
        s.solAtlaYaz = true;
    Y::drawString(p, form.bilgiEtiket, QColor::fromRgba(Y::siyah), isYuksekPerformans, k, s);
}

// A part of the form drawn in place, as its own image would cover the page: clipped to its
// whole pixels and on white.
template <class F>
void yerindeCiz(QPainter& p, QPointF konum, QSize boyut, F&& ciz)
{
    // Matches the image way, where a size of zero gives a null image and the part is not drawn.
    if (boyut.isEmpty())
        return;
    p.save();
    p.translate(konum);
    p.setClipRect(QRectF(QPointF(0, 0), QSizeF(boyut)));
    // The white ground hides what was drawn there before, as an opaque part image would. The order
    // of parts in formCiz therefore has the same effect in both modes.
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(boyut)), QColor::fromRgba(ResimOlusturucu::beyaz));
    ciz();
    p.restore();
}

}

QImage ResimOlusturucu::alanImage(KoordinatAlan& alan, double kalinlik, bool isYuksekPerformans, bool isZebra,
                                  QColor renk)
{
    const int k = katsayiOf(alan);
    // The image's borders do the clipping here: whatever reaches beyond the field's whole pixels
    // is lost. A field without area or above the size limit gives a null image, which formCiz
    // skips.
    QImage resim = yeniResim(piksel(alan.ana.w * k), piksel(alan.ana.h * k));
    if (resim.isNull())
        return resim;
    QPainter p(&resim);
    hazirla(p);
    alanCiz(p, alan, kalinlik, isYuksekPerformans, isZebra, renk);
    return resim;
}

QImage ResimOlusturucu::uyariImage(const KoordinatUyari& uyari, double kalinlik, QColor renk)
{
    const int k = uyari.koordinatForm ? uyari.koordinatForm->katsayi : 50;
    const double w = uyari.ana.w * k;
    const double h = uyari.ana.h * k;
    if (uyari.optikFormUyariEntity.k == 3) {
        const QImage resim = uyariResmi(uyari);
        // With no usable picture the result is still an image of the notice's size, but a
        // transparent one, so the page shows through and callers can go on as usual.
        if (resim.isNull())
            return yeniResim(piksel(w), piksel(h), Qt::transparent);
        // As wide as the notice; its height follows the picture.
        QImage sonuc = yeniResim(piksel(w), piksel(w * resim.height() / resim.width()), Qt::transparent);
        if (sonuc.isNull())
            return sonuc;
        QPainter p(&sonuc);
        hazirla(p);
        p.drawImage(QPointF(0, 0), resim);
        return sonuc;
    }
    QImage resim = yeniResim(piksel(w), piksel(h));
    if (resim.isNull())
        return resim;
    QPainter p(&resim);
    hazirla(p);
    uyariCiz(p, uyari, kalinlik, renk);
    return resim;
}

QImage ResimOlusturucu::bilgiImage(const KoordinatForm& form, bool isYuksekPerformans)
{
    const int k = form.katsayi;
    QImage resim = yeniResim(piksel(form.bilgi.w * k), piksel(form.bilgi.h * k));
    if (resim.isNull())
        return resim;
    QPainter p(&resim);
    hazirla(p);
    bilgiCiz(p, form, isYuksekPerformans);
    return resim;
}

// The size of the whole form in pixels, cut in the same way as that of its parts: 43.4 cells at 50
// pixels give 2170.
QSize ResimOlusturucu::formBoyutu(const KoordinatForm& form)
{
    return QSize(piksel(form.form.w * form.katsayi), piksel(form.form.h * form.katsayi));
}

std::optional<QByteArray> ResimOlusturucu::formImageTekil(KoordinatForm& form, double koyuluk, bool isZebra,
                                                          QColor renk, bool isKenarYazilari, bool isYuksekPerformans)
{
    const QSize boyut = formBoyutu(form);
    QImage resim = yeniResim(boyut.width(), boyut.height());
    if (resim.isNull())
        return std::nullopt;
    {
        // The painter lives in its own block so that it has ended before the image is encoded.
        QPainter p(&resim);
        formCiz(p, form, koyuluk, isZebra, renk, isKenarYazilari, isYuksekPerformans, false);
    }
    return pngYap(resim);
}

// Draws the blank form from back to front: outer frame, header, symbols, fields, notices, name,
// and the texts along the edge. With isVektor the parts are drawn directly on the painter and stay
// lines and text; without it each is first drawn to an image and then copied. Header and symbols
// are placed relative to the page, fields and notices relative to the marking area.
void ResimOlusturucu::formCiz(QPainter& p, KoordinatForm& form, double koyuluk, bool isZebra, QColor renk,
                              bool isKenarYazilari, bool isYuksekPerformans, bool isVektor)
{
    const int k = form.katsayi;
    // The stroke width is koyuluk in pixels at 50 per cell and grows with the scale: darkness 2 at
    // 100 pixels per cell becomes 4.
    const double a = koyuluk * k / 50.0;
    const QColor siyahRenk = QColor::fromRgba(siyah);
    p.save();
    {
        hazirla(p);
        p.setPen(duzKalem(siyahRenk, sabitler().disDikDortgenKalinlik * k));
        p.setBrush(Qt::NoBrush);
        p.drawRect(form.dis.getRectReal(k));

        const QPointF bilgiYeri(form.bilgi.x * k, form.bilgi.y * k);
        if (isVektor)
            yerindeCiz(p, bilgiYeri, QSize(piksel(form.bilgi.w * k), piksel(form.bilgi.h * k)),
                       [&] { bilgiCiz(p, form, isYuksekPerformans); });
        else
            p.drawImage(bilgiYeri, bilgiImage(form, isYuksekPerformans));

        for (const auto& s : form.semboller())
            p.fillRect(s.getRectReal(k), siyahRenk);

        // Origin of the marking area. Positions of fields and notices are counted from here, so
        // leaving it out would shift them into the page margin.
        const QPointF kok(form.isaretleme.x * k, form.isaretleme.y * k);
        for (auto& alan : form.alanlar) {
            const QPointF yer = kok + QPointF(alan.ana.x * k, alan.ana.y * k);
            if (isVektor) {
                yerindeCiz(p, yer, QSize(piksel(alan.ana.w * k), piksel(alan.ana.h * k)),
                           [&] { alanCiz(p, alan, a, isYuksekPerformans, isZebra, renk); });
                continue;
            }
            const QImage r = alanImage(alan, a, isYuksekPerformans, isZebra, renk);
            if (!r.isNull())
                p.drawImage(yer, r);
        }
        for (const auto& uyari : form.uyarilar) {
            const QPointF yer = kok + QPointF(uyari.ana.x * k, uyari.ana.y * k);
            if (!isVektor) {
                const QImage r = uyariImage(uyari, a, renk);
                if (!r.isNull())
                    p.drawImage(yer, r);
            } else if (uyari.optikFormUyariEntity.k == 3) {
                // A picture keeps its own ground: only the picture is drawn, at the notice's width.
                const QImage resim = uyariResmi(uyari);
                if (resim.isNull())
                    continue;
                const int w = piksel(uyari.ana.w * k);
                p.save();
                p.translate(yer);
                // The clip gives the same area as uyariImage's result: the notice's width, and the
                // height from the picture's proportions.
                p.setClipRect(QRectF(0, 0, w, piksel(double(w) * resim.height() / resim.width())));
                p.drawImage(QPointF(0, 0), resim);
                p.restore();
            } else {
                yerindeCiz(p, yer, QSize(piksel(uyari.ana.w * k), piksel(uyari.ana.h * k)),
                           [&] { uyariCiz(p, uyari, a, renk); });
            }
        }

        // The form's name goes into a strip directly below the marking area, as wide as that area.
        Dortgen ad(form.isaretleme.x, form.isaretleme.yBitis(), form.isaretleme.w, sabitler().bosluk,
                   form.optikFormEntity.c);
        YaziSecenek adSecenek;
        adSecenek.fontKucultmeKatsayisi = 0.8;
        drawString(p, ad, siyahRenk, isYuksekPerformans, k, adSecenek);

        if (isKenarYazilari) {
            // The two orientations are tested separately: for any other value the warnings are
            // left out and the web host stands at S4 and S3.
            const bool yatay = form.optikFormEntity.e == 1;
            const bool dikey = form.optikFormEntity.e == 2;
            const Dil& dil = Dil::inst();
            // The host of the deployment's web site; nothing when it gives none.
            const QString web = QUrl(DagitimAyar::deger(dagitim::urunSitesi)).host();
            const QFont font = yaziTipi(k * 21.0 / 30.0 * 0.8);
            const double satir = QFontMetricsF(font).height();
            p.save();
            p.setFont(font);
            p.setPen(siyahRenk);
            // A quarter turn anticlockwise: a point (X, Y) of the page is (-Y, X) in the turned
            // frame, so texts run from bottom to top with their tops towards the left.
            p.rotate(-90);
            // Writes upwards from a point one cell above the symbol, starting at its left edge.
            // For a symbol at x 1, y 40 and 50 pixels per cell, the page point is (50, 1950),
            // which is (-1950, 50) in the turned frame. The very wide rectangle only gives the
            // left-aligned text room; it does not move it.
            auto yaz = [&](const Dortgen& sembol, const QString& metin) {
                const QPointF sol(-(sembol.y - 1) * k, sembol.x * k);
                p.drawText(QRectF(sol.x(), sol.y(), 1 << 20, satir),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, metin);
            };
            // In orientation 1 the two warnings stand at S4 and S3 and no web host is printed; in
            // orientation 2 the host takes these places and the warnings move to O1 and O2.
            yaz(form.sembolS4, yatay ? dil.distakiKarelereZararVermeyin() : web);
            yaz(form.sembolS3, yatay ? dil.disDortgeneZararVermeyin() : web);
            if (dikey) {
                yaz(form.sembolO1, dil.distakiKarelereZararVermeyin());
                yaz(form.sembolO2, dil.disDortgeneZararVermeyin());
            }
            p.restore();
        }
    }
    p.restore();
}

// A missing or unreadable file gives nullopt, which the drawing side treats as "no picture". An
// existing but empty file gives an empty array, so callers still have to check the decoding.
std::optional<QByteArray> ResimOlusturucu::getOptikFormUyariEntityImage(const OptikFormUyariEntity& uyari)
{
    QFile dosya(uyariResimYolu(uyari));
    if (!dosya.exists() || !dosya.open(QIODevice::ReadOnly))
        return std::nullopt;
    return dosya.readAll();
}

// Returns false when there is nothing to store, and leaves the existing file alone. A failure to
// write is reported by an exception, not by the return value.
bool ResimOlusturucu::setOptikFormUyariEntityImage(const OptikFormUyariEntity& uyari,
                                                   const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return false;
    // The old picture stays until the new one is complete.
    QSaveFile dosya(uyariResimYolu(uyari));
    // The order counts: commit replaces the old file and is reached only after every byte was
    // accepted. If a step before it fails, the temporary file is dropped when dosya goes out of
    // scope.
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(*bytes) != bytes->size() || !dosya.commit())
        throw std::runtime_error("ResimOlusturucu: " + dosya.errorString().toStdString());
    return true;
}

std::optional<QByteArray> ResimOlusturucu::formImageOgrenci(const KoordinatForm& form, const QImage& bosForm,
                                                            const OgrenciEntity& ogrenci, bool isYuksekPerformans,
                                                            std::optional<int> kitapcikTuru,
                                                            bool isKodlamaEkrafinaCemberCiz)
{
    return pngYap(
        formResmiOgrenci(form, bosForm, ogrenci, isYuksekPerformans, kitapcikTuru, isKodlamaEkrafinaCemberCiz));
}

// Draws on a fresh image, so one blank form can serve any number of students without being
// changed. The size is taken from bosForm, while the marks are placed by the form's katsayi; the
// blank form must have been drawn at that same scale, or the marks miss their bubbles.
QImage ResimOlusturucu::formResmiOgrenci(const KoordinatForm& form, const QImage& bosForm, const OgrenciEntity& ogrenci,
                                         bool isYuksekPerformans, std::optional<int> kitapcikTuru,
                                         bool isKodlamaEkrafinaCemberCiz)
{
    QImage resim = yeniResim(bosForm.width(), bosForm.height());
    if (resim.isNull())
        return resim;
    QPainter p(&resim);
    hazirla(p);
    p.drawImage(QPointF(0, 0), bosForm);
    ogrenciCiz(p, form, ogrenci, isYuksekPerformans, kitapcikTuru, isKodlamaEkrafinaCemberCiz);
    p.end();
    return resim;
}

// Adds what belongs to one student to a blank form already on the painter: the info line, the
// written and marked characters of name, number and class, the booklet mark and the photo. It does
// not change the form, and the painter's state is restored at the end.
void ResimOlusturucu::ogrenciCiz(QPainter& p, const KoordinatForm& form, const OgrenciEntity& ogrenci,
                                 bool isYuksekPerformans, std::optional<int> kitapcikTuru,
                                 bool isKodlamaEkrafinaCemberCiz)
{
    const int k = form.katsayi;
    const bool rtl = GenelAyar::inst().isRtl();
    const QColor siyahRenk = QColor::fromRgba(siyah);
    const QString numara = QString::number(ogrenci.e);
    const QString sinif = ogrenci.f.value_or(QString());
    p.save();
    {
        hazirla(p);

        const QString bilgiSatiri = ogrenciBilgiSatiri(ogrenci, rtl);
        YaziSecenek bilgiSecenek;
        bilgiSecenek.textAlign = rtl ? Hiza::sag : Hiza::sol;
        // The line goes into the box below the header's label, hence the label's height added to
        // the top edge.
        drawString(p,
                   Dortgen(form.bilgi.x, form.bilgi.y + form.sabitler.bilgiEtiketYukseklik, form.bilgi.w,
                           form.sabitler.bilgiKutuYukseklik, bilgiSatiri),
                   siyahRenk, isYuksekPerformans, k, bilgiSecenek);

        // Fills a bubble with black at the radius of its printed outline. The shifts a and b are
        // in cells and bring the bubble from its field's frame to the page. The optional ring is
        // centred on the bubble's edge and is 0.13 cells thick, 6.5 pixels at 50 per cell.
        auto isaretle = [&](const Dortgen& daire, double a, double b) {
            const QPointF m = daire.getMerkezReal(k, a * k, b * k);
            const double r = daire.getYaricap() * k;
            p.setPen(Qt::NoPen);
            p.setBrush(siyahRenk);
            p.drawEllipse(m, r, r);
            if (isKodlamaEkrafinaCemberCiz) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor::fromRgba(halkaRenk), 0.13 * k));
                p.drawEllipse(m, r, r);
            }
        };

        for (const auto& alan : form.alanlar) {
            const OptikFormAlanEntity& kayit = alan.optikFormAlanEntity;
            const double a = form.isaretleme.x + alan.ana.x;
            const double b = form.isaretleme.y + alan.ana.y;
            // Stays empty for fields that do not take text from the student, which then skip the
            // writing and marking below. A missing class is different: it is an empty text and
            // simply writes no characters.
            std::optional<QString> metin;
            switch (kayit.m) {
            case FormSabitleri::alanAdSoyad: metin = ogrenci.d; break;
            case FormSabitleri::alanNumara: metin = numara; break;
            case FormSabitleri::alanSinif: metin = sinif; break;
            default: break;
            }
            if (metin) {
                QList<uint> karakterler = kodNoktalari(*metin);
                // Cut to the field's length before any reversal, so the beginning of the text is
                // what remains: with f 12, a name of 15 characters keeps its first 12 in both
                // reading directions. The lower bound of 0 keeps a negative length out of resize.
                if (karakterler.size() > kayit.f)
                    karakterler.resize(std::max<int64_t>(kayit.f, 0));
                const bool yatay = kayit.r == 1;
                QList<uint> sirali = karakterler;
                if (yatay && rtl)
                    std::reverse(sirali.begin(), sirali.end());

                if (!alan.etiketler.empty()) {
                    const Dortgen& baslik = alan.etiketler.front();
                    const double c = baslik.x;
                    // The writing cells begin one row below the field's first label, so a field
                    // without labels gets marks but no written characters.
                    const double d = baslik.y + 1;
                    // Here piksel counts cells, not pixels: its small tolerance lets a width of
                    // 11.9999999 count as 12 columns.
                    const qsizetype n = piksel(baslik.w);
                    for (qsizetype i = 0; i < sirali.size() && i < n; ++i) {
                        // In a horizontal right-to-left field the cells are filled from the last
                        // column: with n 12, the reversed text's first character goes to column 11
                        // and the next to column 10. In a vertical field the characters run down
                        // one per row.
                        Dortgen hucre = yatay ? Dortgen(a + c + (rtl ? double(n - 1 - i) : double(i)), b + d, 1, 1)
                                              : Dortgen(a + c, b + d + double(i), 1, 1);
                        hucre.yazi = kodNoktasi(sirali[i]);
                        hucre.isKalin = true;
                        drawString(p, hucre, siyahRenk, isYuksekPerformans, k);
                    }
                }

                // Under right-to-left the text and the columns are both reversed, so the marks
                // follow the printed characters.
                std::vector<const std::vector<Dortgen>*> gruplar;
                for (const auto& g : alan.isaretleme)
                    gruplar.push_back(&g);
                if (yatay && rtl)
                    std::reverse(gruplar.begin(), gruplar.end());
                for (qsizetype i = 0; i < sirali.size() && i < qsizetype(gruplar.size()); ++i) {
                    // Both sides are compared in upper case, so small letters in the student's
                    // data still find their bubble. The first equal bubble is marked and the
                    // search stops, giving at most one mark per character; a character without an
                    // equal bubble leaves its group unmarked.
                    const QString harf = kodNoktasi(sirali[i]).toUpper();
                    for (const auto& daire : *gruplar[i]) {
                        if (daire.yazi.toUpper() == harf) {
                            isaretle(daire, a, b);
                            break;
                        }
                    }
                }
            }
            // The booklet type is a zero-based index into the field's first group. A value outside
            // the group marks nothing, and the test for negative values has to come before the
            // cast to size_t, which would turn -1 into a huge index.
            if (kitapcikTuru && kayit.m == FormSabitleri::alanKitapcik && !alan.isaretleme.empty()) {
                const auto& grup = alan.isaretleme.front();
                if (*kitapcikTuru >= 0 && size_t(*kitapcikTuru) < grup.size())
                    isaretle(grup[size_t(*kitapcikTuru)], a, b);
            }
        }

        if (ogrenci.resim && !ogrenci.resim->isEmpty()) {
            for (const auto& uyari : form.uyarilar) {
                if (uyari.optikFormUyariEntity.k != 2)
                    continue;
                // The try block is inside the loop, so an unusable photo is logged and the form is
                // still finished. The photo gets the notice's width and keeps its proportions; its
                // height is not limited by the notice.
                try {
                    const int x = piksel((form.isaretleme.x + uyari.ana.x) * k);
                    const int y = piksel((form.isaretleme.y + uyari.ana.y) * k);
                    const int w = piksel(uyari.ana.w * k);
                    const QImage foto = genisligeGetir(*ogrenci.resim, w);
                    if (foto.isNull())
                        throw std::runtime_error("the photo cannot be decoded");
                    p.drawImage(QPointF(x, y), foto);
                } catch (const std::exception& e) {
                    LogHelper::inst().ekle(QString::fromUtf8(e.what()),
                                           QStringLiteral("ResimOlusturucu->getFormImageOgrenci"));
                }
            }
        }
    }
    p.restore();
}

// Joins name, number and class in upper case: "Can", 12 and "9a" give " CAN / 12 / 9A / ". Right
// to left the order is reversed, with the separator in front. A missing class leaves its place
// empty between two separators.
QString ResimOlusturucu::ogrenciBilgiSatiri(const OgrenciEntity& ogrenci, bool isRtl)
{
    const QString ayrac = QStringLiteral(" / ");
    const QString numara = QString::number(ogrenci.e);
    const QString sinif = ogrenci.f.value_or(QString());
    const QString satir = isRtl ? QStringLiteral(" ") + ayrac + sinif + ayrac + numara + ayrac + ogrenci.d
                                : QStringLiteral(" ") + ogrenci.d + ayrac + numara + ayrac + sinif + ayrac;
    return satir.toUpper();
}

// These counts have to agree with the number of cells cokluYerlesim makes for the same code, for
// instance 8 for code 1, laid out as 4 × 2 or 2 × 4. With fewer copies some cells would stay
// white; surplus copies would be ignored.
int ResimOlusturucu::kopyaSayisi(int yerlesimKodu)
{
    switch (yerlesimKodu) {
    case 1: return 8;
    case 2: return 4;
    case 3: return 2;
    case 5: return 16;
    default: return 1;
    }
}

// Lays out equal cells row by row with 10 pixels around and between them. Code 3 with an upright
// form of 2000 × 3000 gives two columns and one row: a page of 4030 × 3020 with the forms at (10,
// 10) and (2020, 10). A square form counts as lying.
FormSayfaYerlesimi ResimOlusturucu::cokluYerlesim(QSize form, int yerlesimKodu)
{
    const int w = form.width();
    const int h = form.height();
    const bool dik = h > w;
    int sutun = 0;
    int satir = 0;
    switch (yerlesimKodu) {
    case 1:
        sutun = dik ? 4 : 2;
        satir = dik ? 2 : 4;
        break;
    case 2: sutun = satir = 2; break;
    case 3:
        sutun = dik ? 2 : 1;
        satir = dik ? 1 : 2;
        break;
    case 4:
    case 6: sutun = satir = 1; break;
    case 5: sutun = satir = 4; break;
    default: break;
    }
    FormSayfaYerlesimi y;
    // Without cells the page is an empty one of the gaps' size.
    const int64_t sayfaW = int64_t(sutun) * w + 10 * (sutun + 1);
    const int64_t sayfaH = int64_t(satir) * h + 10 * (satir + 1);
    y.sayfa = QSize(int(std::clamp<int64_t>(sayfaW, 1, INT_MAX)), int(std::clamp<int64_t>(sayfaH, 1, INT_MAX)));
    for (int r = 0; r < satir; ++r)
        for (int c = 0; c < sutun; ++c)
            y.yerler.push_back(QTransform::fromTranslate(10 + c * (w + 10), 10 + r * (h + 10)));
    return y;
}

// Places a single form on a page that has the size of a full layout, so the rest stays free. Code
// 3 with an unturned form of 3000 × 2000 gives a page of 3020 × 4030.
FormSayfaYerlesimi ResimOlusturucu::tekYerlesim(QSize form, bool isNormal, int yerlesimKodu, int konum)
{
    // Turned by 270 degrees as an image turns: (x, y) goes to (y, width - x).
    const QTransform donme = isNormal ? QTransform() : QTransform(0, -1, 1, 0, 0, form.width());
    const QSize boyut = isNormal ? form : form.transposed();
    // Page sizes are built from the longer and shorter side after the turn. Codes 1 and 3 put the
    // long side across, as for a lying form; the others put the short side across.
    const int64_t b = std::max(boyut.width(), boyut.height());
    const int64_t s = std::min(boyut.width(), boyut.height());
    int64_t W = s + 20;
    int64_t H = b + 20;
    switch (yerlesimKodu) {
    case 1: W = 2 * b + 30; H = 4 * s + 50; break;
    case 2: W = 2 * s + 30; H = 2 * b + 30; break;
    case 3: W = b + 20; H = 2 * s + 30; break;
    case 5: W = 4 * s + 50; H = 4 * b + 50; break;
    default: break;
    }
    FormSayfaYerlesimi y;
    y.sayfa = QSize(int(std::min<int64_t>(W, INT_MAX)), int(std::min<int64_t>(H, INT_MAX)));
    const int w = boyut.width();
    const int h = boyut.height();
    // Bottom right is the default for any konum other than 0, 1 and 2. In the example above that
    // is x = 3020 - 3000 - 10 = 10 and y = 4030 - 2000 - 10 = 2020, the second place of the
    // layout.
    QPoint yer(int(W) - w - 10, int(H) - h - 10);
    if (konum == 0)
        yer = QPoint(10, 10);
    else if (konum == 1)
        yer = QPoint(10, int(H) - h - 10);
    else if (konum == 2)
        yer = QPoint(int(W) - w - 10, 10);
    // Qt applies the left factor first: the form is turned about its own origin and then moved.
    // The other order would turn the offset as well.
    y.yerler.push_back(donme * QTransform::fromTranslate(yer.x(), yer.y()));
    return y;
}

// The layout follows the first image alone and nothing is scaled, so the images should all have
// its size. Images beyond the last cell are dropped, and cells without an image stay white.
std::optional<QByteArray> ResimOlusturucu::formImageCoklu(const std::vector<QImage>& resimler, int yerlesimKodu)
{
    if (resimler.empty())
        return std::nullopt;
    const FormSayfaYerlesimi y = cokluYerlesim(resimler.front().size(), yerlesimKodu);
    QImage sayfa = yeniResim(y.sayfa.width(), y.sayfa.height());
    if (sayfa.isNull())
        return std::nullopt;
    {
        QPainter p(&sayfa);
        hazirla(p);
        // The places are plain translations here, so the offsets alone describe them and the
        // images land on whole pixels.
        for (size_t i = 0; i < resimler.size() && i < y.yerler.size(); ++i)
            p.drawImage(QPoint(int(y.yerler[i].dx()), int(y.yerler[i].dy())), resimler[i]);
    }
    return pngYap(sayfa);
}

std::optional<QByteArray> ResimOlusturucu::formImageBirlestir(const std::optional<QByteArray>& form, int yerlesimKodu)
{
    if (!form)
        return std::nullopt;
    const QImage resim = resimCoz(*form);
    if (resim.isNull())
        return std::nullopt;
    // Copies of one decoded image share its pixels.
    return formImageCoklu(std::vector<QImage>(size_t(kopyaSayisi(yerlesimKodu)), resim), yerlesimKodu);
}

// Decodes the bytes and hands over to the overload for images; undecodable bytes end as nullopt.
std::optional<QByteArray> ResimOlusturucu::formImageBirlestirilmeden(const std::optional<QByteArray>& form,
                                                                     bool isNormal, int yerlesimKodu, int konum)
{
    if (!form)
        return std::nullopt;
    const QImage resim = resimCoz(*form);
    if (resim.isNull())
        return std::nullopt;
    return formImageBirlestirilmeden(resim, isNormal, yerlesimKodu, konum);
}

std::optional<QByteArray> ResimOlusturucu::formImageBirlestirilmeden(const QImage& form, bool isNormal,
                                                                     int yerlesimKodu, int konum)
{
    if (form.isNull())
        return std::nullopt;
    QImage resim = form;
    if (!isNormal) {
        // As ResimHelper::dondur turns an image; unturned when that fails.
        const QImage d = form.transformed(QTransform().rotate(270));
        if (!d.isNull())
            resim = d;
    }
    // The image is turned already (or could not be): it is placed as it is.
    const FormSayfaYerlesimi y = tekYerlesim(resim.size(), true, yerlesimKodu, konum);
    QImage sayfa = yeniResim(y.sayfa.width(), y.sayfa.height());
    if (sayfa.isNull())
        return std::nullopt;
    {
        QPainter p(&sayfa);
        hazirla(p);
        // Reading only dx and dy is enough because the layout was asked for without a turn. With
        // one, dy would also contain the form's width and the image itself would still be
        // unturned.
        p.drawImage(QPoint(int(y.yerler[0].dx()), int(y.yerler[0].dy())), resim);
    }
    return pngYap(sayfa);
}

// Draws the empty grid of the marking area for a paper type and direction, with one line per cell
// border. The area's size in cells comes from FormSabitleri, and a size that yeniResim refuses
// gives a null image.
QImage ResimOlusturucu::isaretlemeAlaniCizgiliImage(int64_t kagitType, int64_t yon, bool isKesikli, int katsayi)
{
    const int64_t W = FormSabitleri::getIsaretlemeAlaniGenislik(kagitType, yon);
    const int64_t H = FormSabitleri::getIsaretlemeAlaniYukseklik(kagitType, yon);
    QImage resim = yeniResim(W * katsayi, H * katsayi);
    if (resim.isNull())
        return resim;
    QPainter p(&resim);
    hazirla(p);
    // One-pixel lines on whole pixels: crisp, in the exact colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPen kalem = duzKalem(QColor::fromRgba(izgaraRenk), 1);
    p.setPen(kalem);
    // The dashed way uses its own copy of the pen and restores the painter, so the pen set above
    // stays valid for solid lines.
    auto ciz = [&](QPointF a, QPointF b) {
        if (isKesikli)
            setLineDash(p, a, b, kalem);
        else
            p.drawLine(a, b);
    };
    const double genislik = double(W * katsayi);
    const double yukseklik = double(H * katsayi);
    for (int64_t y = 0; y <= H; ++y)
        ciz(QPointF(0, double(y * katsayi)), QPointF(genislik, double(y * katsayi)));
    for (int64_t x = 0; x <= W; ++x)
        ciz(QPointF(double(x * katsayi), 0), QPointF(double(x * katsayi), yukseklik));
    return resim;
}

// The coroutines from here on contain no co_await: the work is done on the calling thread, and the
// task is already finished when it is returned. Adding a suspension point would oblige callers to
// keep the objects passed by reference alive until the task ends.
QCoro::Task<std::optional<QByteArray>> ResimOlusturucu::getFormImageTekil(KoordinatForm& form, double koyuluk,
                                                                          bool isZebra, QColor renk,
                                                                          bool isKenarYazilari)
{
    // The reading performance setting is looked up here, at the time of the call; the plain
    // function takes it as a parameter.
    const bool yuksek = optik_form::Ayar().isOkumaPerformansiYuksek();
    co_return formImageTekil(form, koyuluk, isZebra, renk, isKenarYazilari, yuksek);
}

QCoro::Task<QImage> ResimOlusturucu::getAlanImage(KoordinatAlan& alan, double kalinlik, bool isYuksekPerformans,
                                                  bool isZebra, QColor renk)
{
    co_return alanImage(alan, kalinlik, isYuksekPerformans, isZebra, renk);
}

QCoro::Task<QImage> ResimOlusturucu::getUyariImage(const KoordinatUyari& uyari, double kalinlik, QColor renk)
{
    co_return uyariImage(uyari, kalinlik, renk);
}

QCoro::Task<QImage> ResimOlusturucu::_getBilgiImage(const KoordinatForm& form, bool isYuksekPerformans)
{
    co_return bilgiImage(form, isYuksekPerformans);
}

QCoro::Task<std::optional<QByteArray>> ResimOlusturucu::getFormImageOgrenci(const KoordinatForm& form,
                                                                            const QImage& bosForm,
                                                                            const OgrenciEntity& ogrenci,
                                                                            bool isYuksekPerformans,
                                                                            std::optional<int> kitapcikTuru,
                                                                            bool isKodlamaEkrafinaCemberCiz)
{
    co_return formImageOgrenci(form, bosForm, ogrenci, isYuksekPerformans, kitapcikTuru, isKodlamaEkrafinaCemberCiz);
}

// The images are taken by value and so belong to the coroutine itself, independent of the caller's
// vector.
QCoro::Task<std::optional<QByteArray>> ResimOlusturucu::getFormImageCoklu(std::vector<QImage> resimler,
                                                                          int yerlesimKodu)
{
    co_return formImageCoklu(resimler, yerlesimKodu);
}

QCoro::Task<std::optional<QByteArray>> ResimOlusturucu::getFormImageBirlestir(std::optional<QByteArray> form,
                                                                              int yerlesimKodu)
{
    co_return formImageBirlestir(form, yerlesimKodu);
}

QCoro::Task<std::optional<QByteArray>> ResimOlusturucu::getFormImageBirlestirilmeden(std::optional<QByteArray> form,
                                                                                     bool isNormal, int yerlesimKodu,
                                                                                     int konum)
{
    co_return formImageBirlestirilmeden(form, isNormal, yerlesimKodu, konum);
}

QCoro::Task<QImage> ResimOlusturucu::getIsaretlemeAlaniCizgiliImage(int64_t kagitType, int64_t yon, bool isKesikli,
                                                                    int katsayi)
{
    co_return isaretlemeAlaniCizgiliImage(kagitType, yon, isKesikli, katsayi);
}

QCoro::Task<QImage> ResimOlusturucu::getUiImage(QByteArray bytes)
{
    co_return resimCoz(bytes);
}

// Does the same as getUiImage; bytes that cannot be decoded give whatever the shared helper
// returns for them, so callers should test the image for null.
QCoro::Task<QImage> ResimOlusturucu::getUiImageFromUint8List(QByteArray bytes)
{
    co_return resimCoz(bytes);
}
