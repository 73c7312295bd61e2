/*
 * Drives whole exports and checks what comes back: file names and their order, ZIP entries, page
 * counts, PDF bytes and the grey values of printed pixels. A test sets the form and the output
 * switches first, then calls disariAktar; static hooks on the controller let it watch the run,
 * refuse students or cancel midway. The layout test works out by itself where each form should
 * lie, and BasiliSayfa carries that place to the PNG or the rasterised PDF, so one set of probes
 * serves both. Several of the PDF checks need the poppler tools.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include "disari_aktar_ortami.h"
#include "dokuman_test_arac.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using optik_form::BaseController;
using optik_form::SinifData;

// The one controller serves all exports of a test, so repeated runs also show that a finished or
// cancelled run leaves it usable.
class MotorTest : public DisariAktarTest {
protected:
    void dosyaAyarla(bool png, bool pdf, bool zip)
    {
        auto a = ayar();
        a.setIsResim(png);
        a.setIsPdf(pdf);
        a.setIsZip(zip);
    }
    BaseController c;
};

TEST(DisariAktarKodTest, LayoutCodesBySizeAndPaper)
{
    struct Satir {
        int64_t boyut;
        int kodlar[6];  // papers 1, 2, 3, 4, 6 and 7
    };
    // For papers 1 to 4, size 0 keeps the paper's own code, size 1 goes one step up and stops at
    // 4, and size 2 goes one step down, with paper 1 landing on 5. Papers 6 and 7 become 4 at size
    // 1 and 5 at size 2. Size 9 gives the same as 0.
    const Satir tablo[] = {{0, {1, 2, 3, 4, 6, 7}}, {1, {2, 3, 4, 4, 4, 4}}, {2, {5, 1, 2, 3, 5, 5}},
                           {9, {1, 2, 3, 4, 6, 7}}};
    const int64_t kagitlar[] = {1, 2, 3, 4, 6, 7};
    for (const Satir& s : tablo)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(BaseController::_getBuyutmeKagitBoyut(kagitlar[i], s.boyut), s.kodlar[i])
                << "size " << s.boyut << " paper " << kagitlar[i];
    // Codes outside 1 to 6 count as one form a page. The renderer is asked only for 1 to 6, where
    // both counts must agree.
    const std::pair<int, int> sayfa[] = {{1, 8}, {2, 4}, {3, 2}, {4, 1}, {5, 16}, {6, 1}, {0, 1}, {7, 1}};
    for (const auto& [kod, adet] : sayfa) {
        EXPECT_EQ(BaseController::sayfadakiFormSayisi(kod), adet) << kod;
        if (kod >= 1 && kod <= 6) {
            EXPECT_EQ(ResimOlusturucu::kopyaSayisi(kod), adet) << kod;
        }
    }
}

TEST_F(MotorTest, BlankA4WithPngGivesTwoFilesOfOnePicture)
{
    c.optikForm = form(4);
    dosyaAyarla(true, false, false);
    const QList<DosyaData> l = disariAktar(c);
    ASSERT_EQ(adlar(l), (QStringList{"Deneme.png", "Deneme " + DilGenel::inst().birlestirilmis() + ".png"}));
    // One A4 form fills its page, so the single picture and the merged page hold the same bytes.
    EXPECT_EQ(*l[0].bytes, *l[1].bytes);
    EXPECT_FALSE(c.yukleniyor());
}

TEST_F(MotorTest, BlankOutputFilesPerSwitchCombination)
{
    const QString b = DilGenel::inst().birlestirilmis();
    struct Satir {
        bool png, pdf, zip, sadecePdf;
        QStringList adlar;
    };
    // ZIP only packs what PNG or PDF made, so ZIP alone gives nothing. The last two rows ask for
    // PDF only, which overrides the switches: one unpacked PDF, even with all of them off.
    const Satir tablo[] = {
        {true, true, false, false, {"Deneme.png", "Deneme " + b + ".png", "Deneme.pdf"}},
        {false, true, false, false, {"Deneme.pdf"}},
        {true, false, true, false, {"Deneme.zip"}},
        {true, true, true, false, {"Deneme.zip"}},
        {false, false, true, false, {}},
        {false, false, false, false, {}},
        {true, false, true, true, {"Deneme.pdf"}},
        {false, false, false, true, {"Deneme.pdf"}},
    };
    for (const Satir& s : tablo) {
        dosyaAyarla(s.png, s.pdf, s.zip);
        c.optikForm = form(3);
        const QList<DosyaData> l = disariAktar(c, s.sadecePdf);
        EXPECT_EQ(adlar(l), s.adlar) << s.png << s.pdf << s.zip << s.sadecePdf;
        if (!l.isEmpty() && l.last().uzanti == "zip" && s.pdf) {
            const auto girdiler = ZipArsiv::oku(*l.last().bytes);
            ASSERT_EQ(girdiler.size(), 3u);
            EXPECT_EQ(girdiler[2].ad, QStringLiteral("Deneme.pdf"));
        }
    }
    c.optikForm.reset();
    dosyaAyarla(true, true, true);
    EXPECT_TRUE(disariAktar(c).isEmpty());
}

TEST_F(MotorTest, NineA5StudentsMakeFivePagesAndNineWithTwoCopies)
{
    c.optikForm = form(3);
    dosyaAyarla(true, false, false);
    // Two forms fit an A5 page: 9 students need (9 + 1) / 2 = 5 pages, and with two copies 18
    // forms need 9.
    for (const auto& [kopya, sayfa] : {std::pair{1, 5}, std::pair{2, 9}}) {
        ayar().setKopyaSayisi(kopya);
        cizilenler.clear();
        cizilenleriKaydet();
        const QList<DosyaData> l = disariAktar(c, false, false, std::vector{sinif("9-A", ogrenciler(9))});
        QStringList beklenen;
        for (int i = 1; i <= sayfa; ++i)
            beklenen << QStringLiteral("9-A %1.png").arg(i);
        EXPECT_EQ(adlar(l), beklenen);
        EXPECT_EQ(cizilenler.size(), static_cast<size_t>(9 * kopya));
        if (kopya == 2) {
            EXPECT_EQ(cizilenler[0], cizilenler[1]);  // a student's copies side by side
        }
    }
}

TEST_F(MotorTest, GroupingOffSortsAllTogetherUnderOneName)
{
    c.optikForm = form(3);
    dosyaAyarla(true, true, false);
    ayar().setOgrencileriFormaYazarkenGruplandir(0);
    ayar().setOgrenciSiralamaType(1);
    cizilenleriKaydet();
    // The selection's order is 30, 10, 20, while sorting by number or by name (Ali, Can, Zeki)
    // gives 10, 20, 30 across both classes, so an unsorted run stands out.
    auto a = std::vector{ogrenci("Zeki", 30), ogrenci("Ali", 10)};
    auto b = std::vector{ogrenci("Can", 20, "9-B")};
    const QList<DosyaData> l = disariAktar(c, false, false, std::vector{sinif("9-A", a), sinif("9-B", b)});
    const QString s = Dil::inst().siniflar();
    EXPECT_EQ(adlar(l), (QStringList{s + " 1.png", s + " 2.png", s + " " + DilGenel::inst().birlestirilmis() + ".pdf"}));
    EXPECT_EQ(cizilenler, (std::vector<int64_t>{10, 20, 30}));

    // By name: plain character order; any other value keeps the selection's order.
    for (const auto& [tur, sira] : {std::pair{0, std::vector<int64_t>{10, 20, 30}},
                                    std::pair{5, std::vector<int64_t>{30, 10, 20}}}) {
        ayar().setOgrenciSiralamaType(tur);
        cizilenler.clear();
        disariAktar(c, false, false, std::vector{sinif("9-A", a), sinif("9-B", b)});
        EXPECT_EQ(cizilenler, sira) << tur;
    }
}

TEST_F(MotorTest, NothingToMakeGivesAnEmptyResult)
{
    c.optikForm = form(3);
    ayar().setKopyaSayisi(0);
    EXPECT_TRUE(disariAktar(c, false, true, std::vector{sinif("9-A", ogrenciler(3))}).isEmpty());
    ayar().setKopyaSayisi(1);
    // ZIP alone has nothing to pack here. The same switches stay in force for the next export,
    // where the single images are the archive's only content.
    dosyaAyarla(false, false, true);
    EXPECT_TRUE(disariAktar(c, false, false, std::vector{sinif("9-A", ogrenciler(3))}).isEmpty());
    // Single images alone: one per entry, packed when ZIP is on.
    const QList<DosyaData> l = disariAktar(c, false, true, std::vector{sinif("9-A", ogrenciler(2))});
    ASSERT_EQ(adlar(l), QStringList{"Deneme.zip"});
    const auto girdiler = ZipArsiv::oku(*l[0].bytes);
    ASSERT_EQ(girdiler.size(), 2u);
    EXPECT_EQ(girdiler[0].ad, QStringLiteral("9-A 100 Ogrenci 1.png"));
}

TEST_F(MotorTest, AStudentWhoCannotBeDrawnIsLeftOutAndTheNextFillsThePage)
{
    c.optikForm = form(3);
    dosyaAyarla(true, false, false);
    // Student 101 is refused, so 100 and 102 share the first page; a gap left for 101 would push
    // 102 onto a second one.
    cizilenleriKaydet([](const OgrenciEntity& o) { return o.e == 101; });
    const QList<DosyaData> l = disariAktar(c, false, false, std::vector{sinif("9-A", ogrenciler(3))});
    ASSERT_EQ(adlar(l), QStringList{"9-A 1.png"});
    // One page of two forms: the first and the third student.
    const QImage sayfa = QImage::fromData(*l[0].bytes, "PNG");
    // The reference is the same two students exported with nobody refused. Equal pixels show that
    // the refused one left no trace on the page.
    cizilenleriKaydet();
    const QList<DosyaData> iki = disariAktar(c, false, false, std::vector{sinif("9-A", {ogrenciler(3)[0], ogrenciler(3)[2]})});
    ASSERT_EQ(iki.size(), 1);
    EXPECT_EQ(sayfa, QImage::fromData(*iki[0].bytes, "PNG"));
}

TEST_F(MotorTest, CancelInTheThirdOfFiveGroupsKeepsTheFirstTwoUnpacked)
{
    c.optikForm = form(3);
    dosyaAyarla(true, true, true);
    // The hook is called as a group starts, and lowering the busy flag is how an export is
    // cancelled. A and B are complete by the time C begins.
    BaseController::grupBasliyor = [](BaseController& b, const SinifData& s) {
        if (s.sinifAd == "C")
            b.yukleniyor.set(false);
    };
    std::vector<SinifData> gruplar;
    for (const char* ad : {"A", "B", "C", "D", "E"})
        gruplar.push_back(sinif(QString::fromLatin1(ad), ogrenciler(3)));
    const QList<DosyaData> l = disariAktar(c, false, false, gruplar);
    const QString b = DilGenel::inst().birlestirilmis();
    // Three students need two pages, so each finished group gives two images and its PDF. The ZIP
    // switch is on, yet the cancelled run returns the files loose.
    EXPECT_EQ(adlar(l), (QStringList{"A 1.png", "A 2.png", "A " + b + ".pdf", "B 1.png", "B 2.png", "B " + b + ".pdf"}));
    EXPECT_TRUE(metinler(EkranTestOrtami::Tur::uyari).contains(DilGenel::inst().iptalEdildi()));
    EXPECT_FALSE(c.yukleniyor());

    // PDF-only: nothing at all.
    EXPECT_TRUE(disariAktar(c, true, false, gruplar).isEmpty());
}

TEST_F(MotorTest, DuplicateNamesAreMadeUniqueAndTheZipIsFlatInOrder)
{
    c.optikForm = form(3);
    dosyaAyarla(true, false, true);
    ayar().setKopyaSayisi(2);
    // Both classes are called 9-A and each fills one page with its student's two copies, so page
    // names collide between the classes and single names between the copies. The later one gets
    // (2) before the extension.
    const QList<DosyaData> l =
        disariAktar(c, false, true, std::vector{sinif("9-A", ogrenciler(1)), sinif("9-A", ogrenciler(1, 200))});
    ASSERT_EQ(adlar(l), QStringList{"Deneme.zip"});
    QStringList girdiler;
    for (const auto& g : ZipArsiv::oku(*l[0].bytes))
        girdiler << g.ad;
    // Page images of both groups come first, then the single images in student order: 2 + 4 = 6
    // entries.
    EXPECT_EQ(girdiler, (QStringList{"9-A 1.png", "9-A 1 (2).png", "9-A 100 Ogrenci 1.png",
                                     "9-A 100 Ogrenci 1 (2).png", "9-A 200 Ogrenci 1.png",
                                     "9-A 200 Ogrenci 1 (2).png"}));
}

TEST_F(MotorTest, PdfOnlyWithZipGivesOnePdfThatPopplerReads)
{
    c.optikForm = form(4);
    dosyaAyarla(true, true, true);
    auto l = disariAktar(c, true, false, std::vector{sinif("9-A", {ogrenci("Ali", 123), ogrenci("Can", 456)})});
    ASSERT_EQ(adlar(l), QStringList{"Deneme.pdf"});
    QTemporaryDir d;
    const QString yol = d.filePath("f.pdf");
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*l[0].bytes);
    f.close();
    const auto bilgi = poppler("pdfinfo", {yol});
    if (!bilgi)
        GTEST_SKIP() << "poppler is not installed";
    EXPECT_TRUE(bilgi->contains(QRegularExpression("Pages:\\s+2\\n"))) << bilgi->toStdString();
    // A4 landscape, since the page is wider than tall.
    EXPECT_TRUE(bilgi->contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))) << bilgi->toStdString();
    // Vectors only: no picture and no text layer, the texts are outlines.
    EXPECT_EQ(poppler("pdfimages", {"-list", yol})->split('\n', Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(poppler("pdftotext", {yol, "-"})->trimmed().isEmpty());
}

// Where the forms of a page stand and how the page lies on its A4 sheet, as the renderer's and
// the PDF worker's rules give them, and what a raster of it shows there.
struct BasiliSayfa {
    QImage resim{};
    double olcek = 1;  // raster pixels per page pixel
    QPointF kose{};    // the page's top-left corner on the raster
    // Goes from form pixels to page pixels by the form's transform, then to the raster by scale
    // and corner. For a PNG the scale is 1 and the corner (0, 0), so only the transform counts.
    QPointF yer(const QTransform& form, QPointF p) const { return kose + form.map(p) * olcek; }
};

// The centre of the ink (weighted by darkness) inside a rectangle of form pixels on a printed
// page, in form pixels; none where there is hardly any ink.
std::optional<QPointF> murekkepMerkezi(const BasiliSayfa& b, const QTransform& form, const QRectF& r)
{
    // A turned form changes which mapped corner is the left or upper one; normalized puts them
    // back in order, or the loops would not run. Pixels are read without clipping, so the
    // rectangle must lie on the raster.
    const QRectF alan = QRectF(b.yer(form, r.topLeft()), b.yer(form, r.bottomRight())).normalized();
    // The inverse of yer, composed in the same order, since Qt applies the left factor first.
    // Bringing the centre back to form pixels makes rasters of different resolution comparable.
    const QTransform geri = (form * QTransform::fromScale(b.olcek, b.olcek) *
                             QTransform::fromTranslate(b.kose.x(), b.kose.y())).inverted();
    double toplam = 0;
    QPointF merkez;
    for (int y = static_cast<int>(alan.top()); y < static_cast<int>(alan.bottom()); ++y)
        for (int x = static_cast<int>(alan.left()); x < static_cast<int>(alan.right()); ++x) {
            const double m = 255 - qGray(b.resim.pixel(x, y));
            toplam += m;
            merkez += geri.map(QPointF(x + 0.5, y + 0.5)) * m;
        }
    // Less ink than three fully black pixels counts as none, which also keeps the division below
    // away from zero.
    if (toplam < 255 * 3)
        return std::nullopt;
    return merkez / toplam;
}

// Mean grey (0 black, 255 white) of the disc of radius r around m.
double diskGrisi(const QImage& r, QPointF m, double yaricap)
{
    double toplam = 0;
    int adet = 0;
    const int R = static_cast<int>(std::ceil(yaricap));
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            const QPoint p(static_cast<int>(std::floor(m.x())) + dx, static_cast<int>(std::floor(m.y())) + dy);
            if (r.rect().contains(p) && QLineF(QPointF(p) + QPointF(0.5, 0.5), m).length() <= yaricap) {
                toplam += qGray(r.pixel(p));
                ++adet;
            }
        }
    // With no pixel counted the answer is white, so a check for a dark spot fails instead of
    // passing on nothing.
    return adet ? toplam / adet : 255;
}

TEST_F(MotorTest, PrintedBubblesStandWhereTheLayoutPutsThem)
{
    struct Durum {
        const char* ad;
        int64_t kagit;
        bool birlestir;
        bool normal;
        int ogrenci;
    };
    const Durum durumlar[] = {
        {"A4, one to a page", 4, true, true, 1},
        {"A5, two to a page", 3, true, true, 2},
        {"A6, four to a page", 2, true, true, 4},
        {"A5 alone, turned, bottom right", 3, false, false, 1},
    };
    dosyaAyarla(true, true, false);
    // Bottom right. The expected places on the full pages do not depend on it, only the last case
    // does.
    ayar().setFormKonum(3);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ayar().setIsBirlestir(d.birlestir);
        ayar().setKagitArkasiYerlesimType(d.normal ? 0 : 1);
        c.optikForm = form(d.kagit);
        std::vector<OgrenciEntity> l;
        // Each form has another digit in every column (1, 2, 3, 4 in the first), so forms put in
        // each other's place would fail.
        for (int i = 0; i < d.ogrenci; ++i)
            l.push_back(ogrenci(QStringLiteral("Ogrenci"), 120 + 111 * i));  // 120, 231, 342, 453
        const QList<DosyaData> dosyalar = disariAktar(c, false, false, std::vector{sinif("9-A", l)});
        ASSERT_EQ(adlar(dosyalar), (QStringList{"9-A 1.png", "9-A " + DilGenel::inst().birlestirilmis() + ".pdf"}));

        auto kf = KoordinatForm::getInstance(*c.optikForm, ayar().formBuyutmeKatsayi(), 1);
        const int k = kf->katsayi;
        const int w = static_cast<int>(kf->form.w * k), h = static_cast<int>(kf->form.h * k);
        ASSERT_GT(w, h);  // the quick forms lie on their long side
        // The page and each form's place on it, from the page tables of the renderer.
        QSize sayfa;
        std::vector<QTransform> yerler;
        if (!d.normal) {
            // Turned by 270 degrees, (x, y) to (y, w - x); code 3 page (b + 20) x (2s + 30), bottom right.
            sayfa = QSize(w + 20, 2 * h + 30);
            // The turned form is h wide and w tall, so its corner goes to (w + 10 - h, 2h + 20 -
            // w), leaving 10 pixels to the right and bottom edges.
            yerler = {QTransform(0, -1, 1, 0, 0, w) *
                      QTransform::fromTranslate(sayfa.width() - h - 10, sayfa.height() - w - 10)};
        } else if (d.kagit == 4) {
            sayfa = QSize(w + 20, h + 20);
            yerler = {QTransform::fromTranslate(10, 10)};
        } else if (d.kagit == 3) {
            sayfa = QSize(w + 20, 2 * h + 30);  // a form wider than tall: one column, two rows
            yerler = {QTransform::fromTranslate(10, 10), QTransform::fromTranslate(10, h + 20)};
        } else {
            sayfa = QSize(2 * w + 30, 2 * h + 30);
            // Filled row by row: form 3 is in column 1, row 1, at (w + 20, h + 20).
            for (int i = 0; i < 4; ++i)
                yerler.push_back(QTransform::fromTranslate(10 + (i % 2) * (w + 10), 10 + (i / 2) * (h + 10)));
        }

        BasiliSayfa png{QImage::fromData(*dosyalar[0].bytes, "PNG")};
        ASSERT_EQ(png.resim.size(), sayfa);
        // A4 with 1-pt margins, lying as the page does, the page centred and scaled to fit.
        const int dpi = 144;
        BasiliSayfa pdf{pdfSayfaResmi(*dosyalar[1].bytes, 1, dpi)};
        if (pdf.resim.isNull())
            GTEST_SKIP() << "poppler is not installed";
        EXPECT_EQ(pdfSayfaAdet(*dosyalar[1].bytes), 1);
        const bool yatay = !(sayfa.width() < sayfa.height());
        const double uzun = 841.8897637795275 - 2, kisa = 595.275590551181 - 2;
        const QSizeF alan = yatay ? QSizeF(uzun, kisa) : QSizeF(kisa, uzun);
        // The smaller ratio fits both sides; the other side keeps spare room, which is halved
        // below for centring.
        const double olcek = std::min(alan.width() / sayfa.width(), alan.height() / sayfa.height());
        // From points to raster pixels: 144 / 72 = 2 pixels a point.
        pdf.olcek = olcek * dpi / 72;
        pdf.kose = QPointF(1 + (alan.width() - sayfa.width() * olcek) / 2,
                           1 + (alan.height() - sayfa.height() * olcek) / 2) * dpi / 72;

        const KoordinatAlan* numara = nullptr;
        for (const auto& a : kf->alanlar)
            if (a.optikFormAlanEntity.m == FormSabitleri::alanNumara)
                numara = &a;
        ASSERT_TRUE(numara);
        // The number field's origin in pixels: the marking area's offset plus the field's, both in
        // cells.
        const double ax = (kf->isaretleme.x + numara->ana.x) * k, ay = (kf->isaretleme.y + numara->ana.y) * k;
        for (const BasiliSayfa* b : {&png, &pdf}) {
            const char* tur = b == &png ? "png" : "pdf";
            for (int i = 0; i < d.ogrenci; ++i) {
                const QString no = QString::number(l[size_t(i)].e);
                for (size_t j = 0; j < numara->isaretleme.size(); ++j)
                    for (const Dortgen& daire : numara->isaretleme[j]) {
                        const QPointF m = b->yer(yerler[size_t(i)], daire.getMerkezReal(k, ax, ay));
                        const double r = daire.getYaricap() * k * b->olcek;
                        // Half the radius keeps the bubble's outline out of the reading.
                        const double gri = diskGrisi(b->resim, m, r * 0.5);
                        // For 231, column 0 must be dark at 2 and light at the other nine digits.
                        if (daire.yazi != no.mid(qsizetype(j), 1)) {
                            EXPECT_GT(gri, 150) << tur << " form " << i << " column " << j << " "
                                                << daire.yazi.toStdString();
                            continue;
                        }
                        // A mark: dark within, white just outside it all round.
                        EXPECT_LT(gri, 90) << tur << " form " << i << " column " << j << " "
                                           << daire.yazi.toStdString();
                        // The direction (1, 1) is sqrt(2) long, so the division puts each probe
                        // 1.25 radii from the centre. A mark that is too large or shifted would
                        // darken one of them.
                        for (const QPointF yon : {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1), QPointF(-1, -1)})
                            EXPECT_GT(diskGrisi(b->resim, m + yon * (r * 1.25 / std::sqrt(2.0)), r * 0.1), 150)
                                << tur << " form " << i << " column " << j << " beside the mark";
                    }
                // The symbols are placed from the form's own origin, not the number field's. A
                // disc of 0.3 widths stays inside each.
                for (const Dortgen& s : kf->semboller())
                    EXPECT_LT(diskGrisi(b->resim, b->yer(yerler[size_t(i)], s.getRectReal(k).center()),
                                        s.w * k * b->olcek * 0.3),
                              60)
                        << tur << " form " << i << " mark";
            }
        }
        // The printed digits, each inked around the same point of its cell (inside its dashed
        // border) in the image and in the PDF.
        const Dortgen& baslik = numara->etiketler.front();
        const bool yanYana = numara->optikFormAlanEntity.r == 1;
        for (int i = 0; i < d.ogrenci; ++i)
            for (qsizetype j = 0; j < 3; ++j) {
                // Digit j sits one row below the heading, j cells to the right when the digits
                // stand side by side, else j cells down. Trimming 15 percent from each side keeps
                // the border's dashes from counting as ink.
                const QRectF hucre = QRectF(ax + (baslik.x + (yanYana ? j : 0)) * k,
                                            ay + (baslik.y + 1 + (yanYana ? 0 : j)) * k, k, k)
                                         .adjusted(0.15 * k, 0.15 * k, -0.15 * k, -0.15 * k);
                const auto basili = murekkepMerkezi(png, yerler[size_t(i)], hucre);
                const auto vektor = murekkepMerkezi(pdf, yerler[size_t(i)], hucre);
                ASSERT_TRUE(basili && vektor) << "form " << i << " digit " << j;
                // Both centres are in form pixels, so a tenth of a cell is the same tolerance at
                // either resolution.
                EXPECT_LT(QLineF(*basili, *vektor).length(), 0.1 * k) << "form " << i << " digit " << j;
            }
    }
}

TEST_F(MotorTest, NoneOneAndThirtyThreeStudentsFillTheirPages)
{
    if (!poppler("pdfinfo", {"-v"}))
        GTEST_SKIP() << "poppler is not installed";
    struct Durum {
        int64_t kagit, boyut;
        int kapasite;
    };
    // Paper 1 at size 2 is layout code 5, which holds 16 forms; the others use their own code at
    // size 0.
    const Durum durumlar[] = {{4, 0, 1}, {3, 0, 2}, {2, 0, 4}, {1, 2, 16}};
    for (const Durum& d : durumlar) {
        ayar().setBoyutType(d.boyut);
        c.optikForm = form(d.kagit);
        for (const int n : {0, 1, 33}) {
            SCOPED_TRACE(testing::Message() << "paper " << d.kagit << ", " << n << " students");
            const QList<DosyaData> l = disariAktar(c, true, false, std::vector{sinif("9-A", ogrenciler(n))});
            if (n == 0) {
                // No students gives no file, not a PDF without pages.
                EXPECT_TRUE(l.isEmpty());
                continue;
            }
            ASSERT_EQ(adlar(l), QStringList{"Deneme.pdf"});
            // Rounded up: 33 students take 33, 17, 9 and 3 pages at 1, 2, 4 and 16 to a page.
            EXPECT_EQ(pdfSayfaAdet(*l[0].bytes), (n + d.kapasite - 1) / d.kapasite);
        }
    }
}

TEST_F(MotorTest, CancellingMidRunLeavesNoHalfWrittenFile)
{
    c.optikForm = form(4);
    // The cancel lands on the user-interface thread while the worker waits, after the third page.
    BaseController::sayfaVerildi = [this](int n) {
        // Blocking the worker until the flag is down makes the cut exact, as it cannot go on to a
        // fourth page first. The call is served by the event loop inside disariAktar; made from
        // the controller's own thread it would deadlock.
        if (n == 3)
            QMetaObject::invokeMethod(&c, [this] { c.yukleniyor.set(false); }, Qt::BlockingQueuedConnection);
    };
    const QString b = DilGenel::inst().birlestirilmis();

    // PDF-only with a group still to come: the PDF begun is dropped.
    EXPECT_TRUE(
        disariAktar(c, true, false, std::vector{sinif("A", ogrenciler(33)), sinif("B", ogrenciler(5))}).isEmpty());
    EXPECT_TRUE(metinler(EkranTestOrtami::Tur::uyari).contains(DilGenel::inst().iptalEdildi()));

    // The last group cut short: a whole PDF of the pages made, and in the normal export its
    // images alongside, page for page.
    const QList<DosyaData> tek = disariAktar(c, true, false, std::vector{sinif("A", ogrenciler(33))});
    ASSERT_EQ(adlar(tek), QStringList{"Deneme.pdf"});
    dosyaAyarla(true, true, false);
    const QList<DosyaData> ikisi = disariAktar(c, false, false, std::vector{sinif("A", ogrenciler(33))});
    ASSERT_EQ(adlar(ikisi), (QStringList{"A 1.png", "A 2.png", "A 3.png", "A " + b + ".pdf"}));
    for (const QByteArray& pdf : {*tek[0].bytes, *ikisi[3].bytes}) {
        // The end marker shows a PDF that was written to its end, and needs no poppler to check.
        EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
        if (poppler("pdfinfo", {"-v"})) {
            EXPECT_EQ(pdfSayfaAdet(pdf), 3);
        }
    }
    EXPECT_FALSE(c.yukleniyor());
}


// The same students' forms are the same file: in every export, in the print of them, and with no
// font configuration on the machine at all. The last runs this test again in a process of its own
// with FONTCONFIG_FILE naming an empty configuration; there it only writes its export where
// MORVENA_FORM_PDF says.
TEST_F(MotorTest, TheSameFormsAreTheSameBytesInEveryExportPrintAndFontConfiguration)
{
    c.optikForm = form(3, QStringLiteral("Gelişmiş"));
    dosyaAyarla(false, true, false);
    std::vector<OgrenciEntity> kirk;
    for (int i = 0; i < 40; ++i)
        kirk.push_back(ogrenci(QStringLiteral("Öğrenci Çağla Şimşek %1").arg(i + 1), 1000 + i, QStringLiteral("9-Ğ")));
    const auto disa = [&] { return disariAktar(c, false, false, std::vector{sinif("9-Ğ", kirk)}); };
    const QList<DosyaData> ilk = disa();
    ASSERT_EQ(adlar(ilk), QStringList{"9-Ğ " + DilGenel::inst().birlestirilmis() + ".pdf"});
    const QByteArray bayt = *ilk[0].bytes;
    // In the child process the variable is set: it writes the export and stops here, or it would
    // start another child in turn.
    if (const QString yol = qEnvironmentVariable("MORVENA_FORM_PDF"); !yol.isEmpty()) {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
        return;
    }
    EXPECT_EQ(pdfSayfaAdet(bayt), 20);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole PDFs.
    EXPECT_TRUE(*disa()[0].bytes == bayt);
    // The PDF-only export goes by another file name, yet must match byte for byte, so neither the
    // name nor the route may leave a trace in the content.
    const QList<DosyaData> baski = disariAktar(c, true, false, std::vector{sinif("9-Ğ", kirk)});
    ASSERT_EQ(baski.size(), 1);
    EXPECT_TRUE(*baski[0].bytes == bayt);

    QTemporaryDir d;
    const QString bos = d.filePath(QStringLiteral("bos.conf"));
    QFile ayarDosyasi(bos);
    ASSERT_TRUE(ayarDosyasi.open(QIODevice::WriteOnly));
    // A valid configuration that lists no font directory, so fontconfig offers the child no fonts.
    ayarDosyasi.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig></fontconfig>\n");
    ayarDosyasi.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), bos);
    env.insert(QStringLiteral("MORVENA_FORM_PDF"), d.filePath(QStringLiteral("form.pdf")));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The filter holds the child to this one test. Its configuration and its output both lie in
    // the temporary directory, which must live until the result is read back.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=MotorTest.TheSameFormsAreTheSameBytesInEveryExportPrintAndFontConfiguration")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().right(3000).toStdString();
    QFile f(d.filePath(QStringLiteral("form.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == bayt);
}

}
