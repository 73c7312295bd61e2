/*
 * Turns blocks into drawing commands and those into pages. A block splits its content into units,
 * each a height with commands placed from its own top left, using PdfYerlesim to measure and wrap
 * text in points. PdfSayfalayici takes the units in order, shifts their commands onto the page and
 * hands the page over once the next unit does not fit. Containers ask their inner blocks for a
 * single piece through tekParca, so a row or a box becomes one unit. The last page comes out only
 * when bitir is called.
 */
#include "arayuz/io/dokuman/pdf/pdf_yerlesim.h"

#include "arayuz/io/dokuman/pdf/pdf_font.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// 72 dots per inch, as dots per metre.
constexpr int kNoktaMetre = 2835;

// The pair \r\n must go first; replaced one by one, it would count as two line breaks. QTextLayout
// starts a new line at each separator.
QString satirSonlari(QString s)
{
    s.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    s.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return s;
}

// Left edge of content within a width: for content of 50 in 200 it gives 150 right-aligned, 75
// centred and 0 otherwise. Content wider than the space gives a negative value.
double hizaX(Qt::Alignment hiza, double genislik, double icerik)
{
    if (hiza & Qt::AlignRight)
        return genislik - icerik;
    if (hiza & Qt::AlignHCenter)
        return (genislik - icerik) / 2;
    return 0;
}

// Size of the image as shown, from its header only; throws when the bytes are no image.
QSizeF resimBoyut(const QByteArray& bayt)
{
    QBuffer b;
    b.setData(bayt);
    b.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&b);
    okuyucu.setAutoTransform(true);
    QSize s = okuyucu.size();
    if (!s.isValid() || s.isEmpty())
        throw std::runtime_error("Image cannot be read: " + okuyucu.errorString().toStdString());
    // size() reports the stored size, before the orientation from the file is applied. The flag is
    // also part of the 270-degree and the mirrored quarter turns, so each of them swaps the sides:
    // 4000 x 3000 becomes 3000 x 4000.
    if (okuyucu.transformation() & QImageIOHandler::TransformationRotate90)
        s.transpose();
    return QSizeF(s);
}

// Scales up as well as down: 200 x 100 in a box of 400 x 400 becomes 400 x 200. An empty source or
// box gives a zero size.
QSizeF sigdir(QSizeF kaynak, QSizeF kutu)
{
    if (kaynak.isEmpty() || kutu.isEmpty())
        return {0, 0};
    return kaynak.scaled(kutu, Qt::KeepAspectRatio);
}

PdfKomut dolguKomutu(const QRectF& kutu, uint32_t renk)
{
    PdfKomut k;
    k.tur = PdfKomut::Tur::dolgu;
    k.kutu = kutu;
    k.renk = renk;
    return k;
}

PdfKomut cerceveKomutu(const QRectF& kutu, double kalinlik, uint32_t renk)
{
    PdfKomut k;
    k.tur = PdfKomut::Tur::cerceve;
    k.kutu = kutu;
    k.kalinlik = kalinlik;
    k.renk = renk;
    return k;
}

PdfKomut cizgiKomutu(QPointF p1, QPointF p2, double kalinlik, uint32_t renk)
{
    PdfKomut k;
    k.tur = PdfKomut::Tur::cizgi;
    k.p1 = p1;
    k.p2 = p2;
    k.kalinlik = kalinlik;
    k.renk = renk;
    return k;
}

// A paragraph, one unit per wrapped line, so that it can break between any two lines at a page
// end.
class MetinBlok : public PdfBlok::Temel {
public:
    QString yazi;
    PdfYaziStili stil;
    Qt::Alignment hiza;
    // When absent, the direction of the layout applies.
    std::optional<bool> rtl;
    void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const override
    {
        const bool r = rtl.value_or(y.rtl());
        const double h = y.satirYukseklik(stil);
        for (const auto& satir : y.bol(yazi, stil, genislik, r)) {
            PdfBirim b;
            b.yukseklik = h;
            // A blank line has no command but keeps its height, so empty lines in the text stay
            // visible.
            if (!satir.yazi.isEmpty())
                b.komutlar.append(y.yazi(satir.yazi, stil, QRectF(0, 0, genislik, h), hiza, r));
            cikti.append(std::move(b));
        }
    }
    // Writes the lines straight into the target, with the same wrapping and heights as yerlestir
    // but without units in between.
    double tekParca(PdfYerlesim& y, double genislik, QList<PdfKomut>& hedef, QPointF konum) const override
    {
        const bool r = rtl.value_or(y.rtl());
        const double h = y.satirYukseklik(stil);
        double ust = 0;
        for (const auto& satir : y.bol(yazi, stil, genislik, r)) {
            if (!satir.yazi.isEmpty())
                hedef.append(y.yazi(satir.yazi, stil, QRectF(konum.x(), konum.y() + ust, genislik, h), hiza, r));
            ust += h;
        }
        return ust;
    }
};

// Either a gap of the given height or a page end, which has no height.
class BoslukBlok : public PdfBlok::Temel {
public:
    double yukseklik = 0;
    bool sayfaSonu = false;
    void yerlestir(PdfYerlesim&, double, QList<PdfBirim>& cikti) const override
    {
        PdfBirim b;
        b.yukseklik = sayfaSonu ? 0 : yukseklik;
        b.sayfaSonu = sayfaSonu;
        // Marks the unit as droppable: the pager leaves a gap out at the top of a page.
        b.bosluk = !sayfaSonu;
        cikti.append(std::move(b));
    }
    double tekParca(PdfYerlesim&, double, QList<PdfKomut>&, QPointF) const override { return sayfaSonu ? 0 : yukseklik; }
};

class CizgiBlok : public PdfBlok::Temel {
public:
    double kalinlik = 1;
    uint32_t renk = 0;
    void yerlestir(PdfYerlesim&, double genislik, QList<PdfBirim>& cikti) const override
    {
        PdfBirim b;
        b.yukseklik = kalinlik;
        // A stroke is centred on its path, so it runs at half its thickness and fills the unit
        // exactly: a rule of 2 points lies at y = 1.
        b.komutlar.append(cizgiKomutu(QPointF(0, kalinlik / 2), QPointF(genislik, kalinlik / 2), kalinlik, renk));
        cikti.append(std::move(b));
    }
};

// An image in a box of fixed height. The unit is as high as the box, not the picture, and the
// picture is centred vertically inside it.
class ResimBlok : public PdfBlok::Temel {
public:
    QByteArray bayt;
    QSizeF kutu;
    bool dondur = false;
    Qt::Alignment hiza;
    void yerlestir(PdfYerlesim&, double genislik, QList<PdfBirim>& cikti) const override
    {
        QSizeF kaynak = resimBoyut(bayt);
        // Fitting uses the shape the picture has after the quarter turn, so the sides are swapped
        // before scaling.
        if (dondur)
            kaynak.transpose();
        // The box may be wider than the space on offer; the height is not reduced, so a box taller
        // than the page runs over it.
        const QSizeF alan(std::min(kutu.width(), genislik), kutu.height());
        const QSizeF boyut = sigdir(kaynak, alan);
        PdfBirim b;
        b.yukseklik = kutu.height();
        PdfKomut k;
        k.tur = PdfKomut::Tur::resim;
        k.resim = bayt;
        k.dondur = dondur;
        k.kutu = QRectF(hizaX(hiza, genislik, boyut.width()), (kutu.height() - boyut.height()) / 2, boyut.width(), boyut.height());
        b.komutlar.append(k);
        cikti.append(std::move(b));
    }
};

// A recorded drawing. A width beyond the space on offer is cut to it while the height stays as
// given.
class CizimBlok : public PdfBlok::Temel {
public:
    QPicture resim;
    QSizeF boyut;
    Qt::Alignment hiza;
    void yerlestir(PdfYerlesim&, double genislik, QList<PdfBirim>& cikti) const override
    {
        PdfBirim b;
        b.yukseklik = boyut.height();
        PdfKomut k;
        k.tur = PdfKomut::Tur::cizim;
        // Copies of the command share one recording instead of each holding its own.
        k.cizim = std::make_shared<const QPicture>(resim);
        const double w = std::min(boyut.width(), genislik);
        k.kutu = QRectF(hizaX(hiza, genislik, w), 0, w, boyut.height());
        b.komutlar.append(k);
        cikti.append(std::move(b));
    }
};

// Appends the commands moved by `d`, taking them over.
void pdfTasi(QList<PdfKomut>& hedef, QList<PdfKomut>&& kaynak, QPointF d)
{
    pdfKaydir(kaynak, d);
    // Taking over the whole list saves a copy, but only if the target is empty and has no larger
    // buffer reserved that would be lost.
    if (hedef.isEmpty() && hedef.capacity() <= kaynak.size())
        hedef = std::move(kaynak);
    else
        hedef.append(std::move(kaynak));
}

// Blocks stacked, written straight into `hedef` from `konum`; returns the height.
double pdfYigin(PdfYerlesim& y, const QList<PdfBlok>& bloklar, double genislik, QList<PdfKomut>& hedef, QPointF konum)
{
    // The height reached so far is the offset of the next block; blocks without a body add
    // nothing.
    double h = 0;
    for (const auto& b : bloklar)
        if (b.temel())
            h += b.temel()->tekParca(y, genislik, hedef, konum + QPointF(0, h));
    return h;
}

// Columns side by side as one unit, as high as the tallest column, so a page never breaks inside
// the row.
class SatirBlok : public PdfBlok::Temel {
public:
    QList<QList<PdfBlok>> sutunlar;
    QList<double> oranlar;
    double aralik = 0;
    std::optional<bool> rtl;
    void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const override
    {
        if (sutunlar.isEmpty())
            return;
        PdfBirim b;
        b.yukseklik = tekParca(y, genislik, b.komutlar, QPointF());
        cikti.append(std::move(b));
    }
    double tekParca(PdfYerlesim& y, double genislik, QList<PdfKomut>& hedef, QPointF konum) const override
    {
        const bool tersten = rtl.value_or(y.rtl());
        const int n = int(sutunlar.size());
        if (n == 0)
            return 0;
        double toplam = 0;
        // A missing ratio counts as 1 and a negative one as 0.
        for (int i = 0; i < n; ++i)
            toplam += i < oranlar.size() ? std::max(0.0, oranlar[i]) : 1.0;
        // The gaps are taken off first. For a width of 210, a gap of 10 and ratios 1 and 3, the
        // remaining 200 splits into 50 and 150, and the second column starts at 60.
        const double kullanilir = std::max(0.0, genislik - aralik * (n - 1));
        double yukseklik = 0;
        double x = 0;
        for (int i = 0; i < n; ++i) {
            // Places are filled from the left; right-to-left takes the columns from the last to
            // the first, so the first one ends at the right edge with its own ratio.
            const int sira = tersten ? n - 1 - i : i;
            const double oran = sira < oranlar.size() ? std::max(0.0, oranlar[sira]) : 1.0;
            const double w = toplam > 0 ? kullanilir * oran / toplam : 0;
            yukseklik = std::max(yukseklik, pdfYigin(y, sutunlar[sira], w, hedef, konum + QPointF(x, 0)));
            x += w + aralik;
        }
        return yukseklik;
    }
};

// Content inside padding, with an optional background and frame, kept together as one unit.
class KutuBlok : public PdfBlok::Temel {
public:
    QList<PdfBlok> icerik;
    PdfBosluk ic;
    std::optional<uint32_t> arkaPlan;
    double cerceve = 0;
    uint32_t cerceveRenk = 0;
    void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const override
    {
        PdfBirim b;
        b.yukseklik = tekParca(y, genislik, b.komutlar, QPointF());
        cikti.append(std::move(b));
    }
    double tekParca(PdfYerlesim& y, double genislik, QList<PdfKomut>& hedef, QPointF konum) const override
    {
        // The background goes before the content: its place is kept and filled once the height is known.
        const qsizetype dolguYeri = hedef.size();
        if (arkaPlan)
            hedef.append(PdfKomut{});
        // Padding wider than the box leaves an inner width of 0, not a negative one.
        const double icH = pdfYigin(y, icerik, std::max(0.0, genislik - ic.sol - ic.sag), hedef,
                                    konum + QPointF(ic.sol, ic.ust));
        const double yukseklik = icH + ic.ust + ic.alt;
        const QRectF alan(konum.x(), konum.y(), genislik, yukseklik);
        if (arkaPlan)
            hedef[dolguYeri] = dolguKomutu(alan, *arkaPlan);
        // The frame comes after the content and is therefore drawn over it.
        if (cerceve > 0)
            hedef.append(cerceveKomutu(alan, cerceve, cerceveRenk));
        return yukseklik;
    }
};

// Short texts set one after another, wrapped onto further lines like words; each line is a unit.
class SarmaBlok : public PdfBlok::Temel {
public:
    QList<std::pair<QString, PdfYaziStili>> ogeler;
    double aralik = 0, satirAralik = 0;
    void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const override
    {
        struct Oge { QString yazi; PdfYaziStili stil; double w; double h; };
        // Begins with one line, so that last() is valid for the first item.
        QList<QList<Oge>> satirlar(1);
        double x = 0;
        for (const auto& [yazi, stil] : ogeler) {
            // A text wider than the whole line is measured as the full width, which gives it a
            // line of its own.
            const double w = std::min(genislik, y.dogalGenislik(yazi, stil));
            // The test x > 0 keeps a first item that is too wide from leaving an empty line before
            // it. With width 100 and gap 10, items of 40 and 40 share a line (50 + 40 = 90) and a
            // third of 30 wraps (100 + 30 > 100).
            if (x > 0 && x + w > genislik) {
                satirlar.append(QList<Oge>{});
                x = 0;
            }
            satirlar.last().append({yazi, stil, w, y.satirYukseklik(stil)});
            x += w + aralik;
        }
        for (int i = 0; i < satirlar.size(); ++i) {
            PdfBirim b;
            double konum = 0;
            for (const auto& o : satirlar[i]) {
                // Right-to-left counts the position from the right edge, so the first item stands
                // rightmost.
                const double sol = y.rtl() ? genislik - konum - o.w : konum;
                b.komutlar.append(y.yazi(o.yazi, o.stil, QRectF(sol, 0, o.w, o.h), Qt::AlignLeft, y.rtl()));
                b.yukseklik = std::max(b.yukseklik, o.h);
                konum += o.w + aralik;
            }
            // The gap between lines belongs to the upper line; the last one has none, so nothing
            // trails the block.
            if (i + 1 < satirlar.size())
                b.yukseklik += satirAralik;
            cikti.append(std::move(b));
        }
    }
};

// The same wrapping as SarmaBlok for whole blocks, each paired with the width it asks for.
class AkisBlok : public PdfBlok::Temel {
public:
    QList<std::pair<PdfBlok, double>> ogeler;
    double aralik = 0, satirAralik = 0;
    void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const override
    {
        QList<QList<int>> satirlar(1);
        double x = 0;
        for (int i = 0; i < ogeler.size(); ++i) {
            const double w = std::min(genislik, std::max(0.0, ogeler[i].second));
            if (x > 0 && x + w > genislik) {
                satirlar.append(QList<int>{});
                x = 0;
            }
            // Only indices are kept: the blocks are laid out in the second pass, once their place
            // in the line is known.
            satirlar.last().append(i);
            x += w + aralik;
        }
        for (int s = 0; s < satirlar.size(); ++s) {
            PdfBirim b;
            double konum = 0;
            for (int i : satirlar[s]) {
                const auto& [blok, genislikIstenen] = ogeler[i];
                // Must be limited exactly as in the first pass, or the items would no longer fit
                // the lines chosen there.
                const double w = std::min(genislik, std::max(0.0, genislikIstenen));
                const double sol = y.rtl() ? genislik - konum - w : konum;
                // The tallest item sets the height of the line; the items hang from its top.
                if (blok.temel())
                    b.yukseklik = std::max(b.yukseklik, blok.temel()->tekParca(y, w, b.komutlar, QPointF(sol, 0)));
                konum += w + aralik;
            }
            if (s + 1 < satirlar.size())
                b.yukseklik += satirAralik;
            cikti.append(std::move(b));
        }
    }
};

// A table of plain texts with one unit per row. Row 0 is the header, and the columns are sized
// once from all rows, so they line up across pages.
class TabloBlok : public PdfBlok::Temel {
public:
    PdfBlok::Tablo t;

    void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const override
    {
        const bool rtl = t.rtl.value_or(y.rtl());
        const PdfTabloSutunlari sutunlar = pdfTabloSutunlari(y, t, genislik);
        if (t.satirlar.isEmpty() || sutunlar.genislikler.isEmpty())
            return;
        double hedef = 0;
        for (double g : sutunlar.genislikler)
            hedef += g;
        // A table narrower than the space is placed by konum; a full-width one starts at the left
        // edge.
        const double sol = t.tamGenislik ? 0 : hizaX(t.konum, genislik, hedef);

        std::shared_ptr<const PdfBirim> baslik;
        for (int r = 0; r < t.satirlar.size(); ++r) {
            PdfBirim b = satirBirim(y, r, sutunlar, sol, rtl);
            // A table of a single row has nothing to repeat its header for.
            if (r == 0 && t.baslikTekrar && t.satirlar.size() > 1) {
                // Keeps the header from standing alone at the bottom of a page.
                b.sonrakiyleBirlikte = true;
                // Copied before the unit is moved out below; all body rows share this one copy,
                // and the pager draws it again above the row that opens a new page.
                baslik = std::make_shared<const PdfBirim>(b);
            } else if (baslik) {
                b.tekrar = baslik;
            }
            cikti.append(std::move(b));
        }
    }

private:
    // Fills are written first, then texts, then frames. Written cell by cell, the fill of one cell
    // could cover half of its neighbour's frame line.
    PdfBirim satirBirim(PdfYerlesim& y, int r, const PdfTabloSutunlari& sutunlar, double sol, bool rtl) const
    {
        const QList<double>& gen = sutunlar.genislikler;
        const bool isBaslik = r == 0;
        const auto& stil = isBaslik ? sutunlar.baslikStil : sutunlar.govdeStil;
        const auto& satir = t.satirlar[r];
        const double satirH = y.satirYukseklik(stil);
        // Body rows count from 0 below the header: row 1 of the table is body row 0.
        const int govde = r - 1;
        QList<QList<PdfYaziSatiri>> hucreler(gen.size());
        double icH = satirH;
        for (int c = 0; c < gen.size(); ++c) {
            // A row shorter than the widest one is filled up with empty cells, which still get
            // background and frame.
            const QString yazi = c < satir.size() ? satir[c] : QString();
            // A hair over the column's inner width: a cell exactly as wide as it stays on one line.
            hucreler[c] = y.bol(yazi, stil, std::max(1.0, gen[c] - t.hucreBosluk.sol - t.hucreBosluk.sag) + 0.01, rtl);
            // The cell with the most lines sets the height of the whole row.
            icH = std::max(icH, satirH * hucreler[c].size());
        }
        PdfBirim b;
        b.yukseklik = icH + t.hucreBosluk.ust + t.hucreBosluk.alt;
        double x = sol;
        QList<PdfKomut> yazilar, cerceveler;
        for (int c = 0; c < gen.size(); ++c) {
            const QRectF hucre(x, 0, gen[c], b.yukseklik);
            std::optional<uint32_t> dolgu;
            if (isBaslik)
                dolgu = t.baslikArkaPlan;
            else
                dolgu = govde % 2 == 0 ? t.satirArkaPlan : t.tekSatirArkaPlan;
            // Highlight columns count from the second table column: the entry 2 -> {0} colours
            // body row 2, table row 3, in column 1. This fill replaces the alternating one.
            if (!isBaslik && t.vurgu.value(govde).contains(c - 1))
                dolgu = t.vurguArkaPlan;
            if (dolgu)
                b.komutlar.append(dolguKomutu(hucre, *dolgu));
            Qt::Alignment hiza;
            // A given alignment holds for the header cell too; only columns without one are
            // centred in the header and set top left in the body.
            if (t.hizalamalar.contains(c))
                hiza = t.hizalamalar.value(c);
            else
                hiza = isBaslik ? Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignTop);
            const double icW = std::max(0.0, gen[c] - t.hucreBosluk.sol - t.hucreBosluk.sag);
            const double metinH = satirH * hucreler[c].size();
            double ust = t.hucreBosluk.ust;
            // With 3 points of padding, a row content height of 40 and a text of 20, a
            // bottom-aligned cell starts at 3 + 20 = 23 and a centred one at 13.
            if (hiza & Qt::AlignBottom)
                ust += icH - metinH;
            else if (hiza & Qt::AlignVCenter)
                ust += (icH - metinH) / 2;
            for (int i = 0; i < hucreler[c].size(); ++i) {
                const auto& s = hucreler[c][i];
                if (s.yazi.isEmpty())
                    continue;
                // Each line gets a box of its own, already placed vertically, so only the
                // horizontal alignment goes along.
                yazilar.append(y.yazi(s.yazi, stil, QRectF(x + t.hucreBosluk.sol, ust + i * satirH, icW, satirH),
                                      hiza & Qt::AlignHorizontal_Mask, rtl));
            }
            if (t.cerceve > 0)
                cerceveler.append(cerceveKomutu(hucre, t.cerceve, t.cerceveRenk));
            x += gen[c];
        }
        b.komutlar.append(std::move(yazilar));
        b.komutlar.append(std::move(cerceveler));
        // The rule lies on the bottom edge of the row; after the loop x is the right end of the
        // last column.
        if (t.altCizgi > 0)
            b.komutlar.append(cizgiKomutu(QPointF(sol, b.yukseklik), QPointF(x, b.yukseklik), t.altCizgi, t.altCizgiRenk));
        return b;
    }
};

// A table whose cells carry their own style, direction and alignment, and may hold a small picture
// after the text. Its columns fill the width on offer.
class HucreTabloBlok : public PdfBlok::Temel {
public:
    PdfBlok::HucreTablo t;

    void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const override
    {
        int sutunAdet = 0;
        for (const auto& s : t.satirlar)
            sutunAdet = std::max(sutunAdet, int(s.hucreler.size()));
        if (sutunAdet == 0)
            return;
        const double ic = 2 * t.hucreBosluk;
        // The extra point keeps an empty column from vanishing and the sum below from being 0.
        QList<double> dogal(sutunAdet, ic + 1);
        for (const auto& s : t.satirlar)
            for (int c = 0; c < s.hucreler.size(); ++c) {
                const auto& h = s.hucreler[c];
                dogal[c] = std::max(dogal[c], y.dogalGenislik(h.yazi, h.stil) + yerGenislik(h) + ic);
            }
        double toplam = 0;
        for (double d : dogal)
            toplam += d;
        QList<double> gen(sutunAdet);
        // Widths follow the natural ones in proportion, both when stretching and when shrinking:
        // 50 and 150 in a width of 400 become 100 and 300. Shrunk cells wrap.
        for (int c = 0; c < sutunAdet; ++c)
            gen[c] = genislik * dogal[c] / toplam;

        std::shared_ptr<const PdfBirim> baslik;
        for (int r = 0; r < t.satirlar.size(); ++r) {
            PdfBirim b = satirBirim(y, t.satirlar[r], gen);
            if (r == 0 && t.baslikTekrar && t.satirlar.size() > 1) {
                b.sonrakiyleBirlikte = true;
                baslik = std::make_shared<const PdfBirim>(b);
            } else if (baslik) {
                b.tekrar = baslik;
            }
            cikti.append(std::move(b));
        }
    }

private:
    // The slot and the 2-pt gap before it.
    static double yerGenislik(const PdfBlok::HucreTablo::Hucre& h) { return h.resimYeri > 0 ? h.resimYeri + 2 : 0; }

    // Runs over the cells twice: the row height must be known before fills, frames and vertical
    // positions can be set.
    PdfBirim satirBirim(PdfYerlesim& y, const PdfBlok::HucreTablo::Satir& satir, const QList<double>& gen) const
    {
        const double p = t.hucreBosluk;
        QList<QList<PdfYaziSatiri>> satirlar(gen.size());
        double yukseklik = 0;
        for (int c = 0; c < gen.size(); ++c) {
            if (c >= satir.hucreler.size())
                continue;
            const auto& h = satir.hucreler[c];
            const bool rtl = h.rtl.value_or(y.rtl());
            // The text may not use the picture's slot; at least 1 point is left so that wrapping
            // has a width to work with.
            const double w = std::max(1.0, gen[c] - 2 * p - yerGenislik(h));
            satirlar[c] = y.bol(h.yazi, h.stil, w, rtl);
            const double icerik = std::max(y.satirYukseklik(h.stil) * satirlar[c].size(), h.resimYeri);
            // minYukseklik is compared with the padded height, so it already includes the spacing.
            yukseklik = std::max({yukseklik, icerik + 2 * p, h.minYukseklik});
        }
        PdfBirim b;
        b.yukseklik = yukseklik;
        QList<PdfKomut> icerikler, cerceveler;
        double x = 0;
        for (int c = 0; c < gen.size(); ++c) {
            const QRectF hucre(x, 0, gen[c], yukseklik);
            if (satir.arkaPlan)
                b.komutlar.append(dolguKomutu(hucre, *satir.arkaPlan));
            if (c < satir.hucreler.size()) {
                const auto& h = satir.hucreler[c];
                const bool rtl = h.rtl.value_or(y.rtl());
                const double satirH = y.satirYukseklik(h.stil);
                double metinW = 0;
                for (const auto& s : satirlar[c])
                    metinW = std::max(metinW, s.genislik);
                const double icW = std::max(0.0, gen[c] - 2 * p);
                metinW = std::min(metinW, std::max(0.0, icW - yerGenislik(h)));
                // Text and slot are aligned as a pair. With an inner width of 100, a text of 40
                // and a slot of 16, the pair is 40 + 2 + 16 = 58 wide and starts 21 points in when
                // centred.
                const double ciftW = metinW + yerGenislik(h);
                const double sol = x + p + hizaX(h.hiza, icW, ciftW);
                const double metinH = satirH * satirlar[c].size();
                // Vertical centring is the default here; top and bottom replace it.
                double ust = p + (yukseklik - 2 * p - metinH) / 2;
                if (h.hiza & Qt::AlignTop)
                    ust = p;
                else if (h.hiza & Qt::AlignBottom)
                    ust = yukseklik - p - metinH;
                // With a slot the text stands right-aligned against it.
                const Qt::Alignment metinHiza = h.resimYeri > 0 ? Qt::AlignRight : (h.hiza & Qt::AlignHorizontal_Mask);
                for (int i = 0; i < satirlar[c].size(); ++i) {
                    const auto& s = satirlar[c][i];
                    if (!s.yazi.isEmpty())
                        icerikler.append(y.yazi(s.yazi, h.stil, QRectF(sol, ust + i * satirH, metinW, satirH), metinHiza, rtl));
                }
                // An empty picture still keeps its slot, so the texts of a column stay in line.
                if (h.resimYeri > 0 && !h.resim.isEmpty()) {
                    const QSizeF boyut = sigdir(resimBoyut(h.resim), QSizeF(h.resimYeri, h.resimYeri));
                    PdfKomut k;
                    k.tur = PdfKomut::Tur::resim;
                    k.resim = h.resim;
                    // The slot follows the text and the 2-point gap; a picture narrower than the
                    // slot is centred in it. Vertically it is centred in the row, whatever the
                    // text's alignment.
                    const double yx = sol + metinW + 2 + (h.resimYeri - boyut.width()) / 2;
                    const double yy = (yukseklik - boyut.height()) / 2;
                    k.kutu = QRectF(yx, yy, boyut.width(), boyut.height());
                    icerikler.append(k);
                }
            }
            if (t.cerceve > 0)
                cerceveler.append(cerceveKomutu(hucre, t.cerceve, t.cerceveRenk));
            x += gen[c];
        }
        b.komutlar.append(std::move(icerikler));
        b.komutlar.append(std::move(cerceveler));
        return b;
    }
};

}

// The fallback for blocks without a direct way: lays out units and stacks them. Page ends are
// dropped, since a single piece cannot break, and table rows are stacked without repeating the
// header.
double PdfBlok::Temel::tekParca(PdfYerlesim& y, double genislik, QList<PdfKomut>& hedef, QPointF konum) const
{
    QList<PdfBirim> birimler;
    yerlestir(y, genislik, birimler);
    double h = 0;
    for (auto& u : birimler) {
        if (u.sayfaSonu)
            continue;
        pdfTasi(hedef, std::move(u.komutlar), konum + QPointF(0, h));
        h += u.yukseklik;
    }
    return h;
}

// Moves box and both line ends whatever the kind of command, so callers need not tell them apart.
void pdfKaydir(QList<PdfKomut>& komutlar, QPointF d)
{
    for (auto& k : komutlar) {
        k.kutu.translate(d);
        k.p1 += d;
        k.p2 += d;
    }
}

// The one-pixel image is only a measuring device: at 72 dots per inch a pixel is a point, so font
// metrics come out directly in points.
PdfYerlesim::PdfYerlesim(QString aile, bool rtl) : _aile(std::move(aile)), _rtl(rtl), _cihaz(1, 1, QImage::Format_ARGB32)
{
    _cihaz.setDotsPerMeterX(kNoktaMetre);
    _cihaz.setDotsPerMeterY(kNoktaMetre);
}

QFont PdfYerlesim::font(const PdfYaziStili& stil) const
{
    QFont f;
    f.setFamilies(PdfFont::aileler(_aile));
    f.setPointSizeF(stil.boyut);
    f.setBold(stil.kalin);
    f.setItalic(stil.italik);
    // Unhinted outlines keep the measured widths equal to the rendered ones.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// The key packs the size in hundredths of a point above two bits for bold and italic: 10.5 bold
// gives 1050 * 4 + 1 = 4201. Colour is left out, as it changes no width.
PdfYerlesim::Olcu& PdfYerlesim::_olcu(const PdfYaziStili& stil)
{
    const quint64 anahtar = (quint64(std::llround(stil.boyut * 100)) << 2) | (stil.kalin ? 1 : 0) | (stil.italik ? 2 : 0);
    auto it = _olculer.find(anahtar);
    // The entry sits behind a shared pointer, so a reference handed out earlier stays valid when
    // further styles are added.
    if (it == _olculer.end())
        it = _olculer.insert(anahtar, std::make_shared<Olcu>(Olcu{QFontMetricsF(font(stil), &_cihaz), {}}));
    return **it;
}

const QFontMetricsF& PdfYerlesim::olcu(const PdfYaziStili& stil) { return _olcu(stil).metrik; }

// Each text is measured once per style; sizing the columns and wrapping the cells ask for the same
// widths again.
double PdfYerlesim::_genislik(Olcu& o, const QString& yazi)
{
    auto it = o.genislikler.constFind(yazi);
    if (it != o.genislikler.constEnd())
        return *it;
    const double w = o.metrik.horizontalAdvance(yazi);
    o.genislikler.insert(yazi, w);
    return w;
}

// Width on one line without wrapping; a text with line breaks counts as wide as its widest line,
// an empty one as 0.
double PdfYerlesim::dogalGenislik(const QString& yazi, const PdfYaziStili& stil)
{
    if (yazi.isEmpty())
        return 0;
    Olcu& o = _olcu(stil);
    if (!yazi.contains(QLatin1Char('\n')) && !yazi.contains(QLatin1Char('\r')))
        return _genislik(o, yazi);
    double w = 0;
    for (const auto& parca : satirSonlari(yazi).split(QChar::LineSeparator))
        w = std::max(w, _genislik(o, parca));
    return w;
}

// Wraps text to a width and gives at least one line, so even an empty text takes up one line
// height.
QList<PdfYaziSatiri> PdfYerlesim::bol(const QString& yazi, const PdfYaziStili& stil, double genislik, bool rtl)
{
    const double dogal = dogalGenislik(yazi, stil);
    const bool tekSatir = !yazi.contains(QLatin1Char('\n')) && !yazi.contains(QLatin1Char('\r'));
    // Most of the cost is saved here: a text that fits needs no QTextLayout, and its width is
    // already in the cache.
    if (tekSatir && dogal <= genislik)
        return {{yazi, dogal}};
    const QString metin = satirSonlari(yazi);
    QTextLayout duzen(metin, font(stil), &_cihaz);
    QTextOption secenek;
    // Breaks between words where it can, and inside a word only when the word alone is too wide.
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    secenek.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    duzen.setTextOption(secenek);
    duzen.beginLayout();
    QList<PdfYaziSatiri> satirlar;
    for (;;) {
        QTextLine satir = duzen.createLine();
        if (!satir.isValid())
            break;
        // The width has to be set before the line is asked for its length, as it decides how much
        // text the line takes.
        satir.setLineWidth(genislik);
        // Positions refer to metin, which is shorter than yazi where \r\n became one character.
        QString parca = metin.mid(satir.textStart(), satir.textLength());
        // The space or separator at the break would otherwise shift right-aligned and centred
        // lines.
        while (!parca.isEmpty() && (parca.back().isSpace() || parca.back() == QChar::LineSeparator))
            parca.chop(1);
        satirlar.append({parca, satir.naturalTextWidth()});
    }
    duzen.endLayout();
    if (satirlar.isEmpty())
        satirlar.append(PdfYaziSatiri{});
    return satirlar;
}

PdfKomut PdfYerlesim::yazi(const QString& yazi, const PdfYaziStili& stil, QRectF kutu, Qt::Alignment hiza, bool rtl) const
{
    PdfKomut k;
    k.tur = PdfKomut::Tur::yazi;
    k.yazi = yazi;
    k.aile = _aile;
    k.stil = stil;
    k.kutu = kutu;
    // Vertical placement is settled by the box, so that part of the alignment is dropped.
    k.hiza = hiza & Qt::AlignHorizontal_Mask;
    k.rtl = rtl;
    return k;
}

QList<PdfBirim> PdfYerlesim::yerlestir(const QList<PdfBlok>& bloklar, double genislik)
{
    QList<PdfBirim> cikti;
    for (const auto& b : bloklar)
        if (b.temel())
            b.temel()->yerlestir(*this, genislik, cikti);
    return cikti;
}

// Pages a ready list of units in one go. The result has at least one page, as bitir hands over
// even an empty one.
QList<PdfSayfa> PdfYerlesim::sayfala(QList<PdfBirim> birimler, double icerikYukseklik, QPointF koken)
{
    QList<PdfSayfa> sayfalar;
    PdfSayfalayici s(icerikYukseklik, koken, [&sayfalar](PdfSayfa&& p) { sayfalar.append(std::move(p)); });
    s.ekle(std::move(birimler));
    s.bitir();
    return sayfalar;
}

PdfSayfalayici::PdfSayfalayici(double icerikYukseklik, QPointF koken, SayfaBitti sayfaBitti)
    : _icerikYukseklik(icerikYukseklik), _koken(koken), _sayfaBitti(std::move(sayfaBitti))
{
}

// A unit that must stay with its follower waits in _bekleyen until that one arrives, even across
// calls. The order of the units is kept, because the waiting one is placed before the new one is
// looked at.
void PdfSayfalayici::ekle(QList<PdfBirim>&& birimler)
{
    for (PdfBirim& b : birimler) {
        if (_bekleyen) {
            PdfBirim onceki = std::move(*_bekleyen);
            // Cleared before placing, so that the slot is free if the new unit has to wait in its
            // turn.
            _bekleyen.reset();
            _yerlestir(onceki, &b);
        }
        if (b.sonrakiyleBirlikte)
            _bekleyen = std::move(b);
        else
            _yerlestir(b, nullptr);
    }
    birimler.clear();
}

// Must be called once after the last ekle: it places a unit still waiting for a follower and hands
// over the page in progress.
void PdfSayfalayici::bitir()
{
    if (_bekleyen) {
        PdfBirim b = std::move(*_bekleyen);
        _bekleyen.reset();
        _yerlestir(b, nullptr);
    }
    if (_sayfaBitti)
        _sayfaBitti(std::move(_sayfa));
    _sayfa = PdfSayfa{};
}

// A unit's own commands are moved onto the page; a repeated header row is copied.
void PdfSayfalayici::_koy(const PdfBirim& b, QList<PdfKomut>* tasinacak)
{
    QList<PdfKomut>& hedef = _sayfa.komutlar;
    // Only the commands added from here on are shifted; those before already stand at their page
    // position.
    const qsizetype bas = hedef.size();
    if (tasinacak && hedef.isEmpty())
        hedef = std::move(*tasinacak);
    else if (tasinacak)
        hedef.append(std::move(*tasinacak));
    else
        hedef += b.komutlar;
    // From unit to page coordinates: the origin of the content area plus the height already used.
    const QPointF d = _koken + QPointF(0, _y);
    for (qsizetype i = bas; i < hedef.size(); ++i) {
        PdfKomut& k = hedef[i];
        k.kutu.translate(d);
        k.p1 += d;
        k.p2 += d;
    }
    _y += b.yukseklik;
}

// Hands over the page in progress and starts an empty one at height 0.
void PdfSayfalayici::_sayfaAc()
{
    if (_sayfaBitti)
        _sayfaBitti(std::move(_sayfa));
    _sayfa = PdfSayfa{};
    _y = 0;
    _yeniSayfa = false;
}

// Decides where a unit goes: a page end only sets a flag, a gap is dropped at the top of a page,
// and anything else moves to a new page when it does not fit.
void PdfSayfalayici::_yerlestir(PdfBirim& b, const PdfBirim* sonraki)
{
    if (b.sayfaSonu) {
        _yeniSayfa = true;
        return;
    }
    // The new page opens only when something follows. So a page end after the last block leaves no
    // blank page, and two in a row make a single break.
    if (_yeniSayfa)
        _sayfaAc();
    if (b.bosluk && _y == 0)
        return;
    double gereken = b.yukseklik;
    // A header of 20 followed by a row of 30 needs 50 points: with 40 left, both go to the next
    // page.
    if (b.sonrakiyleBirlikte && sonraki)
        gereken += sonraki->yukseklik;
    // With a content height of 700 and 650 used, a unit of 40 fits and one of 60 opens a page. On
    // an empty page a unit is placed even if too tall; it runs over the end instead of opening
    // pages forever.
    if (_y > 0 && _y + gereken > _icerikYukseklik) {
        if (b.bosluk) {
            // A gap that does not fit ends the page.
            _yeniSayfa = true;
            return;
        }
        _sayfaAc();
        // The repeated header takes its height first, so the row below it starts lower.
        if (b.tekrar)
            _koy(*b.tekrar, nullptr);
    }
    _koy(b, &b.komutlar);
}

// Block factories.

PdfBlok PdfBlok::metin(QString yazi, PdfYaziStili stil, Qt::Alignment hiza, std::optional<bool> rtl)
{
    auto p = std::make_shared<MetinBlok>();
    p->yazi = std::move(yazi);
    p->stil = stil;
    p->hiza = hiza;
    p->rtl = rtl;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::bosluk(double yukseklik)
{
    auto p = std::make_shared<BoslukBlok>();
    p->yukseklik = yukseklik;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::sayfaSonu()
{
    // The height is not set, as a page end takes up no room.
    auto p = std::make_shared<BoslukBlok>();
    p->sayfaSonu = true;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::cizgi(double kalinlik, uint32_t renk)
{
    auto p = std::make_shared<CizgiBlok>();
    p->kalinlik = kalinlik;
    p->renk = renk;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::resim(QByteArray bayt, QSizeF kutu, bool dondur, Qt::Alignment hiza)
{
    auto p = std::make_shared<ResimBlok>();
    p->bayt = std::move(bayt);
    p->kutu = kutu;
    p->dondur = dondur;
    p->hiza = hiza;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::cizim(QPicture resim, QSizeF boyut, Qt::Alignment hiza)
{
    auto p = std::make_shared<CizimBlok>();
    p->resim = std::move(resim);
    p->boyut = boyut;
    p->hiza = hiza;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::satir(QList<QList<PdfBlok>> sutunlar, QList<double> oranlar, double aralik, std::optional<bool> rtl)
{
    auto p = std::make_shared<SatirBlok>();
    // An absent direction is passed on and settled at layout, when the document's direction is
    // known.
    p->rtl = rtl;
    p->sutunlar = std::move(sutunlar);
    p->oranlar = std::move(oranlar);
    p->aralik = aralik;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::kutu(QList<PdfBlok> icerik, PdfBosluk ic, std::optional<uint32_t> arkaPlan, double cerceve, uint32_t cerceveRenk)
{
    auto p = std::make_shared<KutuBlok>();
    p->icerik = std::move(icerik);
    p->ic = ic;
    p->arkaPlan = arkaPlan;
    p->cerceve = cerceve;
    p->cerceveRenk = cerceveRenk;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::sarma(QList<std::pair<QString, PdfYaziStili>> ogeler, double aralik, double satirAralik)
{
    auto p = std::make_shared<SarmaBlok>();
    p->ogeler = std::move(ogeler);
    p->aralik = aralik;
    p->satirAralik = satirAralik;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::akis(QList<std::pair<PdfBlok, double>> ogeler, double aralik, double satirAralik)
{
    auto p = std::make_shared<AkisBlok>();
    p->ogeler = std::move(ogeler);
    p->aralik = aralik;
    p->satirAralik = satirAralik;
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::tablo(Tablo tablo)
{
    auto p = std::make_shared<TabloBlok>();
    p->t = std::move(tablo);
    return PdfBlok(std::move(p));
}

PdfBlok PdfBlok::hucreTablo(HucreTablo tablo)
{
    auto p = std::make_shared<HucreTabloBlok>();
    p->t = std::move(tablo);
    return PdfBlok(std::move(p));
}

// ---- Fitting a table to its width ----

namespace {

// The longest row counts, so no cell of any row is left without a column.
int pdfTabloSutunAdet(const PdfBlok::Tablo& t)
{
    int n = 0;
    for (const auto& s : t.satirlar)
        n = std::max(n, int(s.size()));
    return n;
}

double pdfToplam(const QList<double>& l)
{
    double t = 0;
    for (double x : l)
        t += x;
    return t;
}

// `hedef` shared in proportion to `paylar`.
QList<double> pdfPaylastir(const QList<double>& paylar, double hedef)
{
    const double toplam = pdfToplam(paylar);
    QList<double> l(paylar.size(), 0.0);
    // Shares of 1 and 2 of 300 give 100 and 200; if all shares are 0, the columns get equal parts.
    for (int i = 0; i < paylar.size(); ++i)
        l[i] = toplam > 0 ? hedef * paylar[i] / toplam : hedef / double(paylar.size());
    return l;
}

// Header and body are scaled by the same factor, which keeps their proportion.
PdfYaziStili pdfOlcekli(PdfYaziStili stil, double oran)
{
    stil.boyut *= oran;
    return stil;
}

// Each column's widest content on one line, cell spacing included, in the given styles.
QList<double> pdfTabloDogalGenislikler(PdfYerlesim& y, const PdfBlok::Tablo& t, const PdfYaziStili& baslik,
                                       const PdfYaziStili& govde, int n)
{
    const double yatay = t.hucreBosluk.sol + t.hucreBosluk.sag;
    // One point more than the spacing, so that a column of empty cells still has a width.
    QList<double> l(n, yatay + 1);
    for (int r = 0; r < t.satirlar.size(); ++r) {
        const auto& satir = t.satirlar[r];
        for (int c = 0; c < satir.size() && c < n; ++c)
            l[c] = std::max(l[c], y.dogalGenislik(satir[c], r == 0 ? baslik : govde) + yatay);
    }
    return l;
}

// A word of up to this many characters is never broken; a longer one may be, after them.
constexpr qsizetype kPdfKisaKelime = 15;

// The widest piece of a cell that must stay on one line: a run of characters without a letter
// (a number, "%80", "3/25") whole, a word its first kPdfKisaKelime characters.
double pdfKirilmazGenislik(PdfYerlesim& y, const QString& yazi, const PdfYaziStili& stil)
{
    double w = 0;
    qsizetype bas = 0;
    const qsizetype n = yazi.size();
    while (bas < n) {
        // Skips the spaces before a piece; at the end of the text this can leave an empty piece,
        // which is not measured.
        while (bas < n && yazi[bas].isSpace())
            ++bas;
        qsizetype son = bas;
        bool harfli = false;
        for (; son < n && !yazi[son].isSpace(); ++son)
            harfli = harfli || yazi[son].isLetter();
        if (son > bas) {
            // A word of 20 letters counts with its first 15, while a number of 20 digits counts
            // whole.
            const qsizetype uzunluk = harfli ? std::min(son - bas, kPdfKisaKelime) : son - bas;
            w = std::max(w, y.dogalGenislik(yazi.mid(bas, uzunluk), stil));
        }
        bas = son;
    }
    return w;
}

}

// Measured at the table's own sizes, before any shrinking, so it tells whether the table fits as
// designed.
double pdfTabloDogalGenislik(PdfYerlesim& y, const PdfBlok::Tablo& t)
{
    return pdfToplam(pdfTabloDogalGenislikler(y, t, t.baslikStil, t.govdeStil, pdfTabloSutunAdet(t)));
}

// Tries in turn: fixed ratios, natural widths, smaller text, and last wrapped text in columns no
// narrower than their unbreakable pieces if possible. The styles returned belong to the widths and
// must be used to draw the rows.
PdfTabloSutunlari pdfTabloSutunlari(PdfYerlesim& y, const PdfBlok::Tablo& t, double genislik)
{
    PdfTabloSutunlari s{t.baslikStil, t.govdeStil, {}};
    const int n = pdfTabloSutunAdet(t);
    if (n == 0)
        return s;
    // Fixed ratios end the search at once: text keeps its size and wraps where it must. A missing
    // ratio counts as 1, a negative one as 0.
    if (!t.sutunOranlari.isEmpty()) {
        QList<double> oranlar(n, 1.0);
        for (int c = 0; c < n && c < t.sutunOranlari.size(); ++c)
            oranlar[c] = std::max(0.0, t.sutunOranlari[c]);
        s.genislikler = pdfPaylastir(oranlar, genislik);
        return s;
    }
    QList<double> dogal = pdfTabloDogalGenislikler(y, t, s.baslikStil, s.govdeStil, n);
    const double toplam = pdfToplam(dogal);
    // A table that need not fill the width aims for its natural width, limited by the space.
    const double hedef = t.tamGenislik ? genislik : std::min(genislik, toplam);
    if (toplam <= hedef) {
        // Spare width is shared in proportion: natural widths of 100 and 200 in 450 become 150 and
        // 300.
        s.genislikler = pdfPaylastir(dogal, hedef);
        return s;
    }

    // Smaller text, in half points from the size the widths suggest, until every cell fits.
    const double boyut = t.govdeStil.boyut;
    // A least size of 0 or less rules shrinking out, since the floor is then the body size itself.
    const double taban = t.enKucukBoyut > 0 ? std::min(boyut, t.enKucukBoyut) : boyut;
    // Cell spacing does not shrink with the text, so it is kept out of the estimate.
    const double bosluklar = double(n) * (t.hucreBosluk.sol + t.hucreBosluk.sag);
    if (boyut > 0 && taban < boyut) {
        const double metin = toplam - bosluklar;
        // For size 10, a natural total of 620 with 20 of spacing, and a target of 490: 10 * 470 /
        // 600 = 7.83, rounded down to 7.5.
        double aday = metin > 0 ? boyut * (hedef - bosluklar) / metin : taban;
        aday = std::clamp(std::floor(aday * 2) / 2, taban, boyut - 0.5);
        // The estimate is only a start, as text need not scale exactly with its size. Each step
        // measures again, and the floor itself is tried before giving up.
        for (double b = aday;; b = std::max(taban, b - 0.5)) {
            const double oran = b / boyut;
            s.baslikStil = pdfOlcekli(t.baslikStil, oran);
            s.govdeStil = pdfOlcekli(t.govdeStil, oran);
            dogal = pdfTabloDogalGenislikler(y, t, s.baslikStil, s.govdeStil, n);
            if (pdfToplam(dogal) <= hedef) {
                s.genislikler = pdfPaylastir(dogal, hedef);
                return s;
            }
            if (b <= taban)
                break;
        }
    }

    // At the least size: every column as wide as its widest number and short word; what width is
    // left goes to the columns whose text moves onto further lines, by how much they hold beyond.
    const double yatay = t.hucreBosluk.sol + t.hucreBosluk.sag;
    QList<double> enAz(n, yatay + 1);
    for (int r = 0; r < t.satirlar.size(); ++r) {
        const auto& satir = t.satirlar[r];
        // The half point of slack keeps a piece from being broken by rounding when its column is
        // just as wide as it is.
        for (int c = 0; c < satir.size() && c < n; ++c)
            enAz[c] = std::max(enAz[c], pdfKirilmazGenislik(y, satir[c], r == 0 ? s.baslikStil : s.govdeStil) + yatay + 0.5);
    }
    QList<double> fazla(n, 0.0);
    for (int c = 0; c < n; ++c) {
        // A column never needs more than its natural width; without this the slack could make its
        // excess negative.
        enAz[c] = std::min(enAz[c], dogal[c]);
        fazla[c] = dogal[c] - enAz[c];
    }
    const double enAzToplam = pdfToplam(enAz);
    if (enAzToplam > hedef) {
        // Nothing fits whole any more: the columns shrink alike.
        s.genislikler = pdfPaylastir(enAz, hedef);
        return s;
    }
    // With a target of 300, least widths of 50 and 100 and natural ones of 50 and 400, the excess
    // is 0 and 300. The 150 left over all goes to the second column, giving 50 and 250.
    const QList<double> ek = pdfPaylastir(fazla, hedef - enAzToplam);
    s.genislikler = enAz;
    for (int c = 0; c < n; ++c)
        s.genislikler[c] += ek[c];
    return s;
}
