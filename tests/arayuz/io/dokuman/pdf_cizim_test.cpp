/*
 * Draws with QPainter on PdfCizim devices, has PdfAkisYazici write the results as a PDF, and
 * checks either the rendered pages or how the writer reports failure. A reusable drawing is
 * written first and yields a number; pages then place it by that number before they are written
 * themselves. Each painter must end before its drawing's bitir(), and the writer's own bitir()
 * comes last, before the bytes are read. The last test leaves the writer out and compares glyph
 * outlines directly.
 */
#include "arayuz/io/dokuman/pdf/pdf_cizim.h"
#include "arayuz/ayar/font/program_fontlari.h"
#include "arayuz/io/dokuman/pdf/pdf_glif_anahatlari.h"

#include "dokuman_test_arac.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Takes `sinir` bytes, then fails every write.
class DolanCihaz : public QIODevice {
public:
    explicit DolanCihaz(qint64 sinir) : _sinir(sinir) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override
    {
        // A write that would cross the limit is refused whole and leaves the count as it was: with
        // a limit of 10 and 8 bytes taken, 3 more make 11 and get -1.
        if (_yazilan + n > _sinir)
            return -1;
        _yazilan += n;
        return n;
    }

private:
    qint64 _sinir;
    qint64 _yazilan = 0;
};

// A black square, a red ring and a text, 100 pixels square.
int ornekCizim(PdfAkisYazici& y)
{
    auto cizim = PdfCizim::cizim(y.kaynaklar(), QSizeF(100, 100));
    {
        // The inner block ends the painter before bitir() takes the finished drawing.
        QPainter p(cizim.get());
        p.fillRect(QRectF(0, 0, 50, 50), Qt::black);
        // A pen of 6 on a radius of 18 inks the ring from 15 to 21 around (75, 75), so its centre
        // stays white and (93, 75) lies mid-stroke.
        p.setPen(QPen(Qt::red, 6));
        p.drawEllipse(QPointF(75, 75), 18, 18);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(30);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(2, 95), QStringLiteral("Ağ"));
    }
    return y.cizimYaz(cizim->bitir());
}

TEST(PdfCizim, AReusableDrawingStandsWhereEachPagePlacesIt)
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    PdfAkisYazici y(tampon, false);
    const int no = ornekCizim(y);
    ASSERT_GE(no, 0);
    for (int i = 0; i < 3; ++i) {
        auto s = PdfCizim::sayfa(y.kaynaklar(), QSizeF(400, 400), false);
        // The steps of 100 put the three copies on the page's diagonal, the last ending at (300,
        // 300), clear of the blue square at the top right.
        s->cizimKoy(no, QTransform::fromTranslate(100 * i, 100 * i));
        {
            QPainter p(s.get());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 255, 128));
            p.drawRect(QRectF(300, 0, 100, 100));
        }
        ASSERT_TRUE(y.sayfaYaz(s->bitir()));
    }
    ASSERT_TRUE(y.bitir());
    ASSERT_EQ(pdfSayfaAdet(bayt), 3);
    EXPECT_EQ(pdfSayfaBoyut(bayt), "595.276 x 841.89");
    // Drawn once, placed three times; its text is outlines.
    EXPECT_EQ(bayt.count("/BBox [0 0 100 100]"), 1);
    EXPECT_TRUE(pdfMetin(bayt).trimmed().isEmpty());

    // Takes the page's own 400 x 400 units to points on the paper. Rendered at 72, a point is one
    // pixel, so the mapped position can be read straight from the picture.
    const QTransform t = PdfCizim::sayfaYerlesimi(QSizeF(400, 400), false);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage r = pdfSayfaResmi(bayt, i + 1, 72);
        ASSERT_FALSE(r.isNull());
        const auto renk = [&](double x, double y) { return r.pixelColor(t.map(QPointF(x, y)).toPoint()); };
        const double o = 100 * i;
        EXPECT_LT(renk(o + 25, o + 25).value(), 40);                       // the square
        EXPECT_GT(renk(o + 75, o + 75).value(), 215);                      // inside the ring
        const QColor halka = renk(o + 75 + 18, o + 75);
        EXPECT_GT(halka.red(), 180);
        EXPECT_LT(halka.green(), 90);
        EXPECT_GT(renk(o + 60, o + 25).value(), 215);                      // beside the square
        const QColor mavi = renk(350, 50);                                 // half-transparent blue on white
        // Alpha 128 over white leaves 255 - 128 = 127 of red, while blue stays full.
        EXPECT_NEAR(mavi.red(), 127, 20);
        EXPECT_GT(mavi.blue(), 230);
        int koyu = 0;                                                      // the text's glyphs
        // Samples 48 x 23 places just above the text's baseline at 95; more than 20 dark ones show
        // that glyphs were really painted.
        for (int x = 2; x < 50; ++x)
            for (int yy = 72; yy < 95; ++yy)
                koyu += renk(o + x, o + yy).value() < 100;
        EXPECT_GT(koyu, 20);
    }
}

TEST(PdfCizim, AWriteFailureFailsTheFile)
{
    // The limits let the device fail at different moments, from the very first byte to some way
    // into the content.
    for (const qint64 sinir : {0, 10, 300, 3000}) {
        SCOPED_TRACE(sinir);
        DolanCihaz cihaz(sinir);
        PdfAkisYazici y(cihaz, true);
        const int no = ornekCizim(y);
        auto s = PdfCizim::sayfa(y.kaynaklar(), QSizeF(200, 100), true);
        // The drawing itself may already have failed and given a negative number, which must not
        // be placed.
        if (no >= 0)
            s->cizimKoy(no, QTransform());
        // The result is left unchecked because the failure may come earlier or later than this
        // page; what counts is that bitir() and isHata() report it.
        y.sayfaYaz(s->bitir());
        EXPECT_FALSE(y.bitir());
        EXPECT_TRUE(y.isHata());
    }
}

// A shipped face as documents register it, under a family of its own, is still known as its file:
// the file's own outline, the same as the face registered under its own name gives.
TEST(PdfCizim, ADocumentsCopyOfAShippedFaceDrawsItsFilesOutline)
{
    for (const char* dosya : {"NotoSansHebrew-Regular.ttf", "Roboto-Bold.ttf", "wqy-microhei.ttc"}) {
        SCOPED_TRACE(dosya);
        QFont f;
        f.setFamilies({ProgramFontlari::belgeAilesi(QString::fromLatin1(dosya))});
        f.setPixelSize(20);
        f.setBold(QByteArray(dosya).contains("Bold"));
        const QRawFont belge = QRawFont::fromFont(f);
        ASSERT_TRUE(belge.isValid());
        const QRawFont asil(ProgramFontlari::klasor() + QLatin1Char('/') + QString::fromLatin1(dosya), 20);
        ASSERT_TRUE(asil.isValid());
        // Different family names show that the two fonts are separate registrations; otherwise the
        // comparison below would prove nothing.
        ASSERT_NE(belge.familyName(), asil.familyName());
        const QString metin = QString::fromUtf8("\u05D0\u05D1Ag\u6570");
        for (const quint32 g : belge.glyphIndexesForString(metin)) {
            // Glyph 0 stands for a character the face lacks. The text mixes Hebrew, Latin and
            // Chinese so that one string serves all three files.
            if (g == 0)
                continue;
            const auto a = PdfGlifAnahatlari::anahat(belge, g);
            ASSERT_TRUE(a) << g;
            // An outline missing on the file's side becomes an empty path, which does not equal a
            // drawn glyph's.
            EXPECT_EQ(*a, PdfGlifAnahatlari::anahat(asil, g).value_or(QPainterPath())) << g;
        }
    }
}

}
