#include "arayuz/io/servis/dagitim_ayar.h"
#include "optik_test_ortak.h"

#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"

#include "destek/test_ayar_ortami.h"

#include "dokuman_test_arac.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

namespace {

const QColor siyah = Qt::black;
const QString alfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");

QImage coz(const std::optional<QByteArray>& png)
{
    if (!png)
        return QImage();
    return QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

QByteArray pngOf(const QImage& r)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    r.save(&buf, "PNG");
    return b;
}

QImage duzResim(int w, int h, QColor renk)
{
    QImage r(w, h, QImage::Format_ARGB32);
    r.fill(renk);
    return r;
}

// How many pixels of ink a cross-section holds: the darkness summed over a run of pixels.
double murekkep(const QImage& r, int x0, int y0, int x1, int y1)
{
    double toplam = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            toplam += 1.0 - qGray(r.pixel(x, y)) / 255.0;
    return toplam;
}

bool siyahMi(QRgb p)
{
    return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
}

bool beyazMi(QRgb p)
{
    return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
}

class ResimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        katalogYukle();
        FileHelper::setBelgelerKlasoru(klasor.path());
    }
    void TearDown() override { FileHelper::setBelgelerKlasoru(QString()); }

    // A form holding only the given fields on A4 portrait.
    std::unique_ptr<KoordinatForm> formOf(std::vector<OptikFormAlanEntity> alanlar, int k = 50,
                                          std::vector<OptikFormUyariEntity> uyarilar = {}, int64_t yon = 2)
    {
        OptikFormEntity f;
        f.c = QStringLiteral("Deneme Formu");
        f.d = 4;
        f.e = yon;
        f.alanlar = std::move(alanlar);
        f.uyarilar = std::move(uyarilar);
        return KoordinatForm::getInstance(f, k);
    }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
};

// Answers "AB", one block of two, label hidden: rows 0 and 1, the line y = 1 between them.
OptikFormAlanEntity kucukAlan()
{
    return alanYap({.m = 5, .h = "AB", .f = 2, .etiketGizle = true});
}

}

TEST_F(ResimTest, ImageSizesAreTruncatedCellsTimesTheScale)
{
    for (const auto& [k, w, h] : {std::tuple{50, 2170, 3020}, std::tuple{40, 1736, 2416}}) {
        auto form = formOf({}, k);
        const QImage r = coz(ResimOlusturucu::formImageTekil(*form, 2, true, siyah, false, false));
        EXPECT_EQ(r.size(), QSize(w, h)) << k << " px per cell";
    }
    auto form = formOf({alanYap({.m = 5, .h = "ABCDE", .e = 3, .f = 14, .bosluk = true})}, 37);
    const QImage alan = ResimOlusturucu::alanImage(form->alanlar[0], 2, false, true, siyah);
    EXPECT_EQ(alan.size(), QSize(20 * 37, 15 * 37));
}

TEST_F(ResimTest, StrokesAtDarknessTwo)
{
    auto form = formOf({kucukAlan()});
    KoordinatAlan& alan = form->alanlar[0];
    // Across the line y = 1 at x = 73, inside the ninth dash (72 to 76), between the rings of
    // the bubbles above and below it.
    const QImage duz = ResimOlusturucu::alanImage(alan, 2, false, false, siyah);
    EXPECT_NEAR(murekkep(duz, 73, 47, 73, 52), 1.0, 0.1);
    EXPECT_NEAR(murekkep(duz, 78, 47, 78, 52), 1.0, 0.1);
    const QImage kesik = ResimOlusturucu::alanImage(alan, 2, true, false, siyah);
    EXPECT_NEAR(murekkep(kesik, 73, 47, 73, 52), 2.0, 0.1);
    EXPECT_NEAR(murekkep(kesik, 78, 47, 78, 52), 0.0, 0.05);
    // The ring of the bubble in cell (1, 0): 2 pixels wide at either setting.
    for (const QImage* r : {&duz, &kesik})
        EXPECT_NEAR(murekkep(*r, 75, 2, 75, 12), 2.0, 0.2);
    for (const auto& g : alan.isaretleme)
        for (const auto& d : g)
            EXPECT_TRUE(d.isDaire);

    // The outer frame is 10 pixels wide: across its left edge at half height.
    const QImage sayfa = coz(ResimOlusturucu::formImageTekil(*form, 2, false, siyah, false, false));
    EXPECT_NEAR(murekkep(sayfa, 15, 1500, 35, 1500), 10.0, 0.3);
}

TEST_F(ResimTest, ZebraAlphaFollowsTheStrokeWidth)
{
    const QColor murekkepRengi(0, 0, 255);
    struct Durum {
        int k;
        double kalinlik;
        int alfa;
    };
    for (const Durum& d : {Durum{50, 1, 25}, Durum{50, 2, 35}, Durum{50, 3, 50}, Durum{40, 1.6, 25}}) {
        auto form = formOf({kucukAlan()}, d.k);
        // The band of question 2 covers row 1; sample between its two bubbles.
        const QImage r = ResimOlusturucu::alanImage(form->alanlar[0], d.kalinlik, false, true, murekkepRengi)
                             .convertToFormat(QImage::Format_ARGB32);
        const QRgb p = r.pixel(d.k * 2, d.k * 6 / 5);
        EXPECT_NEAR(qRed(p), 255 - d.alfa, 2) << "stroke " << d.kalinlik;
        EXPECT_NEAR(qBlue(p), 255, 1) << "stroke " << d.kalinlik;
        // High reading performance draws no band.
        const QImage yuksek = ResimOlusturucu::alanImage(form->alanlar[0], d.kalinlik, true, true, murekkepRengi);
        EXPECT_TRUE(beyazMi(yuksek.pixel(d.k * 2, d.k * 6 / 5))) << "stroke " << d.kalinlik;
    }
}

TEST_F(ResimTest, LabelFillIsPalerForHighReadingPerformance)
{
    auto form = formOf({alanYap({.m = 5, .h = "AB", .f = 2, .k = ""})});
    for (const auto& [yuksek, alfa] : {std::pair{false, 40}, std::pair{true, 15}}) {
        const QImage r = ResimOlusturucu::alanImage(form->alanlar[0], 2, yuksek, false, QColor(0, 0, 255))
                             .convertToFormat(QImage::Format_ARGB32);
        EXPECT_NEAR(qRed(r.pixel(75, 25)), 255 - alfa, 2) << "high " << yuksek;
    }
}

TEST_F(ResimTest, DarkLinesOfNumericBoxesStaySolid)
{
    auto form = formOf({alanYap({.m = 5, .h = "0123456789", .f = 1, .etiketGizle = true, .sayisal = true, .t = 2})});
    const QImage r = ResimOlusturucu::alanImage(form->alanlar[0], 2, true, true, siyah);
    // The box's left edge (dark) is solid at half the stroke, half of it on the image; its row
    // lines are dashed (sampled under the number row's pale fill, so from y = 50 down).
    for (int y : {60, 110, 140})
        EXPECT_NEAR(murekkep(r, 0, y, 3, y), 0.5, 0.1) << "y " << y;
    EXPECT_NEAR(murekkep(r, 300, 50, 300, 53), 1.0, 0.1);
    EXPECT_NEAR(murekkep(r, 303, 50, 303, 53), 0.0, 0.05);
}

TEST_F(ResimTest, DashesOfFourWithGapsOfFive)
{
    for (const auto& [uzunluk, ikinci] : {std::pair{12, false}, std::pair{14, true}}) {
        QImage r = duzResim(20, 10, Qt::white);
        {
            QPainter p(&r);
            ResimOlusturucu::setLineDash(p, QPointF(0, 5), QPointF(uzunluk, 5), QPen(siyah, 2));
        }
        EXPECT_TRUE(siyahMi(r.pixel(2, 4))) << uzunluk;
        EXPECT_TRUE(beyazMi(r.pixel(6, 4))) << uzunluk;
        EXPECT_EQ(siyahMi(r.pixel(11, 4)), ikinci) << uzunluk;
        EXPECT_TRUE(beyazMi(r.pixel(16, 4))) << uzunluk;
    }
    QImage kisa = duzResim(10, 10, Qt::white);
    {
        QPainter p(&kisa);
        ResimOlusturucu::setLineDash(p, QPointF(0, 5), QPointF(4, 5), QPen(siyah, 2));
    }
    EXPECT_TRUE(beyazMi(kisa.pixel(2, 4)));
}

TEST_F(ResimTest, MarksHeaderAndNameAreBlackWhateverTheInk)
{
    auto form = formOf({kucukAlan()});
    const QColor yesil(0, 160, 0);
    const QImage r = coz(ResimOlusturucu::formImageTekil(*form, 2, false, yesil, false, false));
    const int k = 50;
    for (const auto& s : form->semboller())
        EXPECT_EQ(r.pixel(int(s.getMerkez().x * k), int(s.getMerkez().y * k)), qRgb(0, 0, 0));
    // The header's closed box: its bottom line, on the header image's edge, shows half its width.
    const int hx = int((form->bilgi.x + 1) * k);
    const int hy = int((form->bilgi.y + 1.5) * k);
    EXPECT_NEAR(murekkep(r, hx, hy - 2, hx, hy + 2), 0.5, 0.1);
    // Some pixel of the form's name below the marking area is black, none of it green.
    bool ad = false;
    bool yesilVar = false;
    const int ust = int(form->isaretleme.yBitis() * k);
    for (int y = ust; y < ust + 25; ++y)
        for (int x = int(form->isaretleme.x * k); x < int((form->isaretleme.x + form->isaretleme.w) * k); ++x) {
            const QRgb p = r.pixel(x, y);
            ad = ad || siyahMi(p);
            yesilVar = yesilVar || (qGreen(p) > qRed(p) + 40);
        }
    EXPECT_TRUE(ad);
    EXPECT_FALSE(yesilVar);
    // The field itself takes the ink.
    const QRgb cizgi = r.pixel(int((form->isaretleme.x + 1.5) * k), int((form->isaretleme.y + 1) * k));
    EXPECT_GT(qGreen(cizgi), qRed(cizgi));
}

TEST_F(ResimTest, EdgeTextsRunUpTheMarksWithoutChangingThePage)
{
    // The web site along the edge is the deployment's.
    DagitimAyar::setDeger(dagitim::urunSitesi, QStringLiteral("https://www.ornek.test/morvena"));
    const int k = 50;
    // Ink above a mark, in the column the text's height takes right of the mark's left edge.
    auto yaziVar = [&](const QImage& r, const Dortgen& sembol) {
        const int x0 = int(sembol.x * k);
        const int yBas = int((sembol.y - 1) * k);
        return murekkep(r, x0, std::max(0, yBas - 600), x0 + 25, yBas) > 20;
    };
    for (int64_t yon : {2, 1}) {
        auto form = formOf({}, k, {}, yon);
        const QImage yok = coz(ResimOlusturucu::formImageTekil(*form, 2, false, siyah, false, false));
        const QImage var = coz(ResimOlusturucu::formImageTekil(*form, 2, false, siyah, true, false));
        EXPECT_EQ(yok.size(), var.size());
        EXPECT_FALSE(yaziVar(yok, form->sembolS4));
        EXPECT_TRUE(yaziVar(var, form->sembolS4)) << "orientation " << yon;
        EXPECT_TRUE(yaziVar(var, form->sembolS3)) << "orientation " << yon;
        // Along the side edges only: a landscape form's middle marks sit on its top and bottom.
        EXPECT_EQ(yaziVar(var, form->sembolO1), yon == 2) << "orientation " << yon;
        EXPECT_EQ(yaziVar(var, form->sembolO2), yon == 2) << "orientation " << yon;
    }
    DagitimAyar::sifirla();
}

TEST_F(ResimTest, PictureAndPhotoNotices)
{
    OptikFormUyariEntity resimUyari;
    resimUyari.a = 77;
    resimUyari.e = 0;
    resimUyari.f = 20;
    resimUyari.g = 6;
    resimUyari.h = 1;
    resimUyari.k = 3;
    OptikFormUyariEntity foto = resimUyari;
    foto.a = 78;
    foto.g = 8;
    foto.h = 4;
    foto.k = 2;
    auto form = formOf({}, 50, {resimUyari, foto});

    // Without its stored picture the notice is transparent.
    const QImage bos = ResimOlusturucu::uyariImage(form->uyarilar[0], 2);
    EXPECT_EQ(bos.size(), QSize(300, 50));
    EXPECT_EQ(qAlpha(bos.pixel(10, 10)), 0);

    EXPECT_FALSE(ResimOlusturucu::setOptikFormUyariEntityImage(resimUyari, std::nullopt));
    const QByteArray resim = pngOf(duzResim(600, 400, QColor(0, 0, 200)));
    ASSERT_TRUE(ResimOlusturucu::setOptikFormUyariEntityImage(resimUyari, resim));
    EXPECT_EQ(ResimOlusturucu::getOptikFormUyariEntityImage(resimUyari), std::optional<QByteArray>(resim));
    const QImage olcekli = ResimOlusturucu::uyariImage(form->uyarilar[0], 2);
    EXPECT_EQ(olcekli.size(), QSize(300, 200));
    EXPECT_EQ(QColor(olcekli.pixel(150, 150)).blue(), 200);

    // The photo place: its frame and the caption centred.
    const QImage r = ResimOlusturucu::uyariImage(form->uyarilar[1], 2, siyah).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(r.size(), QSize(400, 200));
    EXPECT_GT(murekkep(r, 0, 100, 3, 100), 0.8);
    int sol = r.width(), sag = -1;
    for (int y = 5; y < 60; ++y)
        for (int x = 4; x < r.width() - 4; ++x)
            if (qGray(r.pixel(x, y)) < 128) {
                sol = std::min(sol, x);
                sag = std::max(sag, x);
            }
    ASSERT_GE(sag, sol);
    EXPECT_NEAR((sol + sag) / 2.0, 200, 6);
}

TEST_F(ResimTest, GridOfTheMarkingArea)
{
    const QImage r = ResimOlusturucu::isaretlemeAlaniCizgiliImage(1, 2, false, 20).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(r.size(), QSize(12 * 20, 16 * 20));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(r.pixel(i * 20, 7), ResimOlusturucu::izgaraRenk) << "column " << i;
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(r.pixel(7, j * 20), ResimOlusturucu::izgaraRenk) << "row " << j;
    EXPECT_EQ(r.pixel(7, 7), qRgb(255, 255, 255));

    const QImage kesik = ResimOlusturucu::isaretlemeAlaniCizgiliImage(1, 2, true, 20).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(kesik.pixel(2, 20), ResimOlusturucu::izgaraRenk);
    EXPECT_EQ(kesik.pixel(6, 20), qRgb(255, 255, 255));
}

TEST_F(ResimTest, PagesOfSeveralForms)
{
    const QColor mavi(0, 0, 200);
    const QByteArray form = pngOf(duzResim(1000, 1400, mavi));
    auto renkMi = [&](const QImage& r, int x, int y) { return QColor(r.pixel(x, y)) == mavi; };

    const QImage sekiz = coz(ResimOlusturucu::formImageBirlestir(form, 1));
    ASSERT_EQ(sekiz.size(), QSize(4050, 2830));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(renkMi(sekiz, 10 + j * 1010 + 5, 10 + i * 1410 + 5)) << i << ", " << j;
    EXPECT_FALSE(renkMi(sekiz, 5, 5));

    const QImage kose = coz(ResimOlusturucu::formImageBirlestirilmeden(form, true, 1, 3));
    ASSERT_EQ(kose.size(), QSize(2830, 4050));
    EXPECT_TRUE(renkMi(kose, 1820, 2640));
    EXPECT_FALSE(renkMi(kose, 1819, 2639));
    EXPECT_TRUE(renkMi(kose, 2819, 4039));

    for (const QImage& tek : {coz(ResimOlusturucu::formImageBirlestir(form, 4)),
                              coz(ResimOlusturucu::formImageBirlestirilmeden(form, true, 4, 0))}) {
        ASSERT_EQ(tek.size(), QSize(1020, 1420));
        EXPECT_TRUE(renkMi(tek, 10, 10));
        EXPECT_FALSE(renkMi(tek, 9, 9));
    }
    // Turned a quarter, the form lies across the page of code 3.
    const QImage donmus = coz(ResimOlusturucu::formImageBirlestirilmeden(form, false, 3, 0));
    EXPECT_EQ(donmus.size(), QSize(1420, 2030));
    EXPECT_TRUE(renkMi(donmus, 1400, 500));

    EXPECT_FALSE(ResimOlusturucu::formImageBirlestir(std::nullopt, 1));
    EXPECT_FALSE(ResimOlusturucu::formImageBirlestirilmeden(std::nullopt, true, 1, 0));
}

TEST(OgrenciBilgiSatiri, NameNumberClassAndTheFreeSlot)
{
    OgrenciEntity o;
    o.d = QStringLiteral("Ror Uvev");
    o.e = 1234;
    EXPECT_EQ(ResimOlusturucu::ogrenciBilgiSatiri(o, false), QStringLiteral(" ROR UVEV / 1234 /  / "));
    o.f = QStringLiteral("9-i");
    o.d = QStringLiteral("ılık");
    EXPECT_EQ(ResimOlusturucu::ogrenciBilgiSatiri(o, false), QStringLiteral(" ILIK / 1234 / 9-I / "));
    EXPECT_EQ(ResimOlusturucu::ogrenciBilgiSatiri(o, true), QStringLiteral("  / 9-I / 1234 / ILIK"));
}

namespace {

class OgrenciFormTest : public ResimTest {
protected:
    // Name across (10 columns), number across (4 digits), class down, booklet "ABCD".
    void kur(int64_t adSutun = 10)
    {
        form = formOf({alanYap({.m = 1, .h = alfabe, .f = adSutun, .r = 1, .o = 0, .p = 0}),
                       alanYap({.m = 2, .h = "0123456789", .f = 4, .r = 1, .o = 22, .p = 0}),
                       alanYap({.m = 3, .h = "0123456789ABC", .f = 3, .r = 2, .o = 28, .p = 0}),
                       alanYap({.m = 4, .h = "ABCD", .r = 2, .o = 28, .p = 10})});
        bos = coz(ResimOlusturucu::formImageTekil(*form, 2, false, QColor(255, 0, 0), false, false));
    }
    QImage doldur(const OgrenciEntity& o, std::optional<int> kitapcik = std::nullopt, bool halka = false)
    {
        return coz(ResimOlusturucu::formImageOgrenci(*form, bos, o, false, kitapcik, halka));
    }
    QPoint merkez(size_t alan, size_t grup, size_t daire) const
    {
        const auto& a = form->alanlar[alan];
        const auto m = a.isaretleme[grup][daire].getMerkez();
        return QPoint(int((form->isaretleme.x + a.ana.x + m.x) * 50), int((form->isaretleme.y + a.ana.y + m.y) * 50));
    }
    // The bubbles of a field whose centre is black, as (group, bubble).
    std::vector<std::pair<size_t, size_t>> dolu(const QImage& r, size_t alan) const
    {
        std::vector<std::pair<size_t, size_t>> l;
        const auto& a = form->alanlar[alan];
        for (size_t g = 0; g < a.isaretleme.size(); ++g)
            for (size_t d = 0; d < a.isaretleme[g].size(); ++d)
                if (siyahMi(r.pixel(merkez(alan, g, d))))
                    l.emplace_back(g, d);
        return l;
    }

    std::unique_ptr<KoordinatForm> form;
    QImage bos;
};

size_t harf(QChar c)
{
    return size_t(alfabe.indexOf(c));
}

}

TEST_F(OgrenciFormTest, NameNumberAndClassAreMarked)
{
    kur();
    OgrenciEntity o;
    o.d = QStringLiteral("Ali-can");
    o.e = 57;
    o.f = QStringLiteral("9a");
    const QImage r = doldur(o);
    ASSERT_EQ(r.size(), bos.size());
    // The hyphen marks nothing but takes its column.
    using D = std::vector<std::pair<size_t, size_t>>;
    EXPECT_EQ(dolu(r, 0), (D{{0, harf('A')}, {1, harf('L')}, {2, harf('I')}, {4, harf('C')}, {5, harf('A')}, {6, harf('N')}}));
    EXPECT_EQ(dolu(r, 1), (D{{0, 5}, {1, 7}}));
    EXPECT_EQ(dolu(r, 2), (D{{0, 9}, {1, 10}}));
    EXPECT_TRUE(dolu(r, 3).empty());
    // The characters are printed in the row under the title: some ink in the hyphen's cell.
    const auto& ad = form->alanlar[0];
    const int x = int((form->isaretleme.x + ad.ana.x + 3) * 50);
    const int y = int((form->isaretleme.y + ad.ana.y + 1) * 50);
    EXPECT_GT(murekkep(r, x + 10, y + 10, x + 40, y + 40), murekkep(bos, x + 10, y + 10, x + 40, y + 40) + 3);
}

TEST_F(OgrenciFormTest, LongNamesAreCutAndNumberZeroIsMarked)
{
    kur(20);
    OgrenciEntity o;
    o.d = QStringLiteral("ABCDEFGHIJKLMNOPRSTUVYZ");
    o.e = 0;
    const QImage r = doldur(o);
    const auto ad = dolu(r, 0);
    ASSERT_EQ(ad.size(), 20u);
    EXPECT_EQ(ad.back(), std::make_pair(size_t(19), harf('U')));
    EXPECT_EQ(dolu(r, 1), (std::vector<std::pair<size_t, size_t>>{{0, 0}}));
}

TEST_F(OgrenciFormTest, LeftToRightCharactersStandOverTheirMarks)
{
    kur();
    OgrenciEntity o;
    o.d = QStringLiteral("ABAC");
    o.e = 5757;
    const QImage r = doldur(o);
    ASSERT_EQ(r.size(), bos.size());
    struct Durum {
        size_t alan;
        QString metin;
        QString harfler;
    };
    const Durum durumlar[] = {{0, QStringLiteral("ABAC"), alfabe}, {1, QStringLiteral("5757"), QStringLiteral("0123456789")}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.alan);
        const auto& a = form->alanlar[d.alan];
        ASSERT_FALSE(a.etiketler.empty());
        const auto& baslik = a.etiketler.front();
        const int y = int((form->isaretleme.y + a.ana.y + baslik.y + 1) * 50);
        std::vector<QImage> hucreler;
        std::vector<std::pair<size_t, size_t>> beklenen;
        for (size_t sutun = 0; sutun < a.isaretleme.size(); ++sutun) {
            const int x = int((form->isaretleme.x + a.ana.x + baslik.x + double(sutun)) * 50);
            // The column's bubbles lie under its printed cell.
            EXPECT_GE(merkez(d.alan, sutun, 0).x(), x) << "column " << sutun;
            EXPECT_LT(merkez(d.alan, sutun, 0).x(), x + 50) << "column " << sutun;
            const double fark = murekkep(r, x + 8, y + 8, x + 42, y + 42) - murekkep(bos, x + 8, y + 8, x + 42, y + 42);
            const bool yazili = sutun < size_t(d.metin.size());
            EXPECT_EQ(fark > 3, yazili) << "column " << sutun;
            hucreler.push_back(r.copy(x + 8, y + 8, 35, 35));
            if (yazili)
                beklenen.emplace_back(sutun, size_t(d.harfler.indexOf(d.metin[qsizetype(sutun)])));
        }
        EXPECT_EQ(dolu(r, d.alan), beklenen);
        // Reading order: equal characters print alike, so the first and third cells match and
        // the second and fourth do not.
        ASSERT_GE(hucreler.size(), 4u);
        EXPECT_EQ(hucreler[0], hucreler[2]);
        EXPECT_NE(hucreler[0], hucreler[1]);
        EXPECT_EQ(hucreler[1] == hucreler[3], d.metin[1] == d.metin[3]);
    }
}

TEST_F(OgrenciFormTest, RightToLeftNamesEndInTheLastColumn)
{
    ASSERT_TRUE(GenelAyar::inst().ayarServis().setMetinYonu(2));
    kur();
    OgrenciEntity o;
    o.d = QStringLiteral("ABCD");
    const QImage r = doldur(o);
    EXPECT_EQ(dolu(r, 0), (std::vector<std::pair<size_t, size_t>>{
                              {6, harf('A')}, {7, harf('B')}, {8, harf('C')}, {9, harf('D')}}));
    // Printed in the row under the title, in the last four cells only.
    const auto& ad = form->alanlar[0];
    const int y = int((form->isaretleme.y + ad.ana.y + 1) * 50);
    for (int sutun = 0; sutun < 10; ++sutun) {
        const int x = int((form->isaretleme.x + ad.ana.x + sutun) * 50);
        const double fark = murekkep(r, x + 8, y + 8, x + 42, y + 42) - murekkep(bos, x + 8, y + 8, x + 42, y + 42);
        EXPECT_EQ(fark > 3, sutun >= 6) << "column " << sutun;
    }
}

TEST_F(OgrenciFormTest, BookletAndRings)
{
    kur();
    OgrenciEntity o;
    o.e = 3;
    const QImage yok = doldur(o);
    EXPECT_TRUE(dolu(yok, 3).empty());
    const QImage kitapcik = doldur(o, 1);
    EXPECT_EQ(dolu(kitapcik, 3), (std::vector<std::pair<size_t, size_t>>{{0, 1}}));

    // The ring straddles the bubble's edge: just outside it the mark is blue only when asked.
    const QPoint m = merkez(1, 0, 3);
    const int disi = m.x() + int(0.41 * 50) + 2;
    EXPECT_NE(QColor(kitapcik.pixel(disi, m.y())), QColor(Qt::blue));
    const QImage halka = doldur(o, 1, true);
    EXPECT_EQ(QColor(halka.pixel(disi, m.y())), QColor(Qt::blue));
    EXPECT_TRUE(siyahMi(halka.pixel(m)));
}

TEST_F(OgrenciFormTest, PhotoIsDrawnAtItsNoticeScaledToItsWidth)
{
    OptikFormUyariEntity foto;
    foto.e = 10;
    foto.f = 30;
    foto.g = 4;
    foto.h = 1;
    foto.k = 2;
    form = formOf({}, 50, {foto});
    bos = coz(ResimOlusturucu::formImageTekil(*form, 2, false, QColor(255, 0, 0), false, false));
    OgrenciEntity o;
    o.resim = pngOf(duzResim(100, 50, QColor(0, 200, 0)));
    const QImage r = doldur(o);
    const int x = int((form->isaretleme.x + 10) * 50);
    const int y = int((form->isaretleme.y + 30) * 50);
    // 200 x 100 pixels: taller than the notice, not cut to it.
    EXPECT_EQ(QColor(r.pixel(x + 190, y + 90)), QColor(0, 200, 0));
    EXPECT_NE(QColor(r.pixel(x + 210, y + 10)), QColor(0, 200, 0));

    // A photo that is no image is left out; the form is still drawn.
    o.resim = QByteArray("kein bild");
    const QImage bozuk = doldur(o);
    EXPECT_EQ(bozuk.size(), bos.size());
    EXPECT_NE(QColor(bozuk.pixel(x + 190, y + 90)), QColor(0, 200, 0));
}

TEST_F(OgrenciFormTest, AnUndecodablePhotoIsLogged)
{
    OptikFormUyariEntity foto;
    foto.e = 10;
    foto.f = 30;
    foto.g = 4;
    foto.h = 1;
    foto.k = 2;
    form = formOf({}, 50, {foto});
    bos = coz(ResimOlusturucu::formImageTekil(*form, 2, false, QColor(255, 0, 0), false, false));
    const auto gunluk = [] { return QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray())); };
    const QString yer = QStringLiteral("ResimOlusturucu->getFormImageOgrenci");

    OgrenciEntity o;
    o.resim = pngOf(duzResim(100, 50, QColor(0, 200, 0)));
    ASSERT_EQ(doldur(o).size(), bos.size());
    EXPECT_FALSE(gunluk().contains(yer));

    o.resim = QByteArray("kein bild");
    EXPECT_EQ(doldur(o).size(), bos.size());
    EXPECT_EQ(gunluk().count(yer), 1);
}

TEST_F(ResimTest, TheBlankFormReadsTheReadingPerformanceSetting)
{
    auto form = formOf({kucukAlan()});
    auto dusuk = [&] {
        auto t = ResimOlusturucu::getFormImageTekil(*form, 2, true, siyah, false);
        return coz(QCoro::waitFor(t));
    };
    // High by default: the band of question 2 is left out.
    const int x = int((form->isaretleme.x + 2) * 50);
    const int y = int((form->isaretleme.y + 1.2) * 50);
    EXPECT_TRUE(beyazMi(dusuk().pixel(x, y)));
    ASSERT_TRUE(optik_form::Ayar().setOkumaPerformansi(1));
    EXPECT_FALSE(beyazMi(dusuk().pixel(x, y)));
}

TEST_F(ResimTest, APageTooLargeToHoldGivesNothing)
{
    // Sixteen A4 forms at 50 pixels per cell would take about 424 MB.
    const QByteArray form = pngOf(duzResim(2170, 3020, Qt::white));
    EXPECT_FALSE(ResimOlusturucu::formImageBirlestir(form, 5));
    EXPECT_FALSE(ResimOlusturucu::formImageBirlestirilmeden(form, true, 5, 0));
    EXPECT_TRUE(ResimOlusturucu::formImageBirlestir(form, 2));
}

TEST_F(OgrenciFormTest, EveryFieldAndNoticeKindOnOneForm)
{
    // Name, number, class, booklet, answers and numeric answers; a text, a photo and a picture
    // notice; A4 portrait at 50 pixels per cell.
    OptikFormEntity f;
    f.c = QStringLiteral("Tam Form");
    f.d = 4;
    f.e = 2;
    f.alanlar = {alanYap({.m = 1, .h = alfabe, .f = 12, .r = 1}),
                 alanYap({.m = 2, .h = "0123456789", .f = 4, .r = 1, .o = 13}),
                 alanYap({.m = 3, .h = "0123456789ABCDEFGH", .f = 2, .r = 1, .o = 18}),
                 alanYap({.m = 4, .h = "ABCD", .r = 2, .o = 21}),
                 alanYap({.m = 5, .h = "ABCDE", .e = 3, .f = 20, .r = 2, .bosluk = true, .o = 0, .p = 32}),
                 alanYap({.m = 5, .h = "-,0123456789", .e = 1, .f = 1, .r = 2, .bosluk = true, .sayisal = true, .t = 3,
                          .o = 21, .p = 32})};
    auto uyari = [](int64_t id, int64_t tur, int64_t x, int64_t y) {
        OptikFormUyariEntity u;
        u.a = id;
        u.d = QStringLiteral("Kurşun kalem kullanınız.");
        u.e = x;
        u.f = y;
        u.g = 6;
        u.h = 3;
        u.k = tur;
        return u;
    };
    f.uyarilar = {uyari(91, 1, 21, 15), uyari(92, 2, 30, 15), uyari(93, 3, 21, 20)};
    ASSERT_TRUE(ResimOlusturucu::setOptikFormUyariEntityImage(f.uyarilar[2], pngOf(duzResim(120, 60, QColor(0, 0, 200)))));
    form = KoordinatForm::getInstance(f);
    ASSERT_EQ(form->alanlar.size(), 6u);
    EXPECT_TRUE(form->isAlanlarFormaSigiyor());
    bos = coz(ResimOlusturucu::formImageTekil(*form, 2, true, QColor(255, 0, 0), true, false));
    ASSERT_EQ(bos.size(), QSize(2170, 3020));

    OgrenciEntity o;
    o.d = QStringLiteral("Ror Uvev");
    o.e = 1234;
    o.f = QStringLiteral("9A");
    o.resim = pngOf(duzResim(60, 80, QColor(0, 200, 0)));
    const QImage doluResim = doldur(o, 2, true);
    ASSERT_EQ(doluResim.size(), bos.size());
    EXPECT_EQ(dolu(doluResim, 0).size(), 7u);  // the space has no bubble
    EXPECT_EQ(dolu(doluResim, 1).size(), 4u);
    EXPECT_EQ(dolu(doluResim, 2), (std::vector<std::pair<size_t, size_t>>{{0, 9}, {1, 10}}));
    EXPECT_EQ(dolu(doluResim, 3), (std::vector<std::pair<size_t, size_t>>{{0, 2}}));
    EXPECT_TRUE(dolu(bos, 0).empty());
    // The picture notice shows its picture; the photo fills its place's width.
    const auto yer = [&](size_t i, double dx, double dy) {
        const auto& u = form->uyarilar[i].ana;
        return QPoint(int((form->isaretleme.x + u.x + dx) * 50), int((form->isaretleme.y + u.y + dy) * 50));
    };
    EXPECT_EQ(QColor(bos.pixel(yer(2, 3, 1))), QColor(0, 0, 200));
    EXPECT_EQ(QColor(doluResim.pixel(yer(1, 3, 1))), QColor(0, 200, 0));
    EXPECT_NE(QColor(bos.pixel(yer(1, 3, 1))), QColor(0, 200, 0));
}

// Field titles of designed forms at their narrowest, in Turkish and English: each drawn whole
// inside its box (smaller, or on two lines), as the text layer of a vector drawing shows.
TEST_F(ResimTest, FieldTitlesStandWholeInTheirBoxes)
{
    struct Durum {
        AlanTanim alan;
        QString baslik;
    };
    auto alan = [](int64_t m, const char* h, int64_t f, int64_t r, const QString& k) {
        return AlanTanim{.m = m, .h = QString::fromLatin1(h), .f = f, .r = r, .k = k};
    };
    const std::vector<Durum> durumlar = {
        {alan(2, "0123456789", 3, 1, QString::fromUtf8("Öğrenci Numarası")), QString::fromUtf8("Öğrenci Numarası")},
        {alan(2, "0123456789", 3, 1, QStringLiteral("Student Number")), QStringLiteral("Student Number")},
        {alan(2, "0123456789", 1, 1, QStringLiteral("Student Number")), QStringLiteral("Student Number")},
        {alan(1, "ABC", 2, 1, QStringLiteral("Full Name")), QStringLiteral("Full Name")},
        {alan(3, "0123456789AB", 1, 1, QString::fromUtf8("Sınıf")), QString::fromUtf8("Sınıf")},
        {alan(4, "AB", 1, 2, QString::fromUtf8("Kitapçık Türü")), QString::fromUtf8("Kitapçık Türü")},
        {alan(5, "AB", 1, 2, QStringLiteral("Mathematics")), QStringLiteral("Mathematics")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.baslik.toStdString() + " over " + std::to_string(d.alan.f));
        auto form = formOf({alanYap(d.alan)});
        ASSERT_EQ(form->alanlar.size(), 1u);
        const KoordinatAlan& a = form->alanlar.front();
        const Dortgen* baslik = nullptr;
        for (const Dortgen& e : a.etiketler)
            if (e.isKalin)
                baslik = &e;
        ASSERT_TRUE(baslik);
        // One point of the page for each pixel of the form.
        const QSize boyut = ResimOlusturucu::formBoyutu(*form);
        QByteArray pdf;
        {
            QBuffer tampon(&pdf);
            tampon.open(QIODevice::WriteOnly);
            QPdfWriter yazici(&tampon);
            yazici.setResolution(72);
            yazici.setPageSize(QPageSize(QSizeF(boyut), QPageSize::Point));
            yazici.setPageMargins(QMarginsF());
            QPainter p(&yazici);
            ResimOlusturucu::formCiz(p, *form, 2, false, siyah, false, false, true);
        }
        const int k = form->katsayi;
        const QRectF kutu((form->isaretleme.x + a.ana.x + baslik->x) * k, (form->isaretleme.y + a.ana.y + baslik->y) * k,
                          baslik->w * k, baslik->h * k);
        const QString metin = pdfAlanMetni(pdf, 1, kutu).simplified();
        if (metin.isEmpty() && pdfSayfaAdet(pdf) == 0)
            GTEST_SKIP() << "poppler is not installed";
        EXPECT_EQ(metin.toStdString(), d.baslik.toStdString()) << "box " << kutu.width() << " x " << kutu.height();
    }
}
