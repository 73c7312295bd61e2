#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include "disari_aktar_ortami.h"

#include <QImage>
#include <QRegularExpression>

namespace {

using optik_form::BaseController;
using optik_form::SinifData;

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
    const Satir tablo[] = {{0, {1, 2, 3, 4, 6, 7}}, {1, {2, 3, 4, 4, 4, 4}}, {2, {5, 1, 2, 3, 5, 5}},
                           {9, {1, 2, 3, 4, 6, 7}}};
    const int64_t kagitlar[] = {1, 2, 3, 4, 6, 7};
    for (const Satir& s : tablo)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(BaseController::_getBuyutmeKagitBoyut(kagitlar[i], s.boyut), s.kodlar[i])
                << "size " << s.boyut << " paper " << kagitlar[i];
    const std::pair<int, int> sayfa[] = {{1, 8}, {2, 4}, {3, 2}, {4, 1}, {5, 16}, {6, 1}, {0, 1}, {7, 1}};
    for (const auto& [kod, adet] : sayfa) {
        EXPECT_EQ(BaseController::sayfadakiFormSayisi(kod), adet) << kod;
        if (kod >= 1 && kod <= 6)
            EXPECT_EQ(ResimOlusturucu::kopyaSayisi(kod), adet) << kod;
    }
}

TEST_F(MotorTest, BlankA4WithPngGivesTwoFilesOfOnePicture)
{
    c.optikForm = form(4);
    dosyaAyarla(true, false, false);
    const QList<DosyaData> l = disariAktar(c);
    ASSERT_EQ(adlar(l), (QStringList{"Deneme.png", "Deneme " + DilGenel::inst().birlestirilmis() + ".png"}));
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
        if (kopya == 2)
            EXPECT_EQ(cizilenler[0], cizilenler[1]);  // a student's copies side by side
    }
}

TEST_F(MotorTest, GroupingOffSortsAllTogetherUnderOneName)
{
    c.optikForm = form(3);
    dosyaAyarla(true, true, false);
    ayar().setOgrencileriFormaYazarkenGruplandir(0);
    ayar().setOgrenciSiralamaType(1);
    cizilenleriKaydet();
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
    cizilenleriKaydet([](const OgrenciEntity& o) { return o.e == 101; });
    const QList<DosyaData> l = disariAktar(c, false, false, std::vector{sinif("9-A", ogrenciler(3))});
    ASSERT_EQ(adlar(l), QStringList{"9-A 1.png"});
    // One page of two forms: the first and the third student.
    const QImage sayfa = QImage::fromData(*l[0].bytes, "PNG");
    cizilenleriKaydet();
    const QList<DosyaData> iki = disariAktar(c, false, false, std::vector{sinif("9-A", {ogrenciler(3)[0], ogrenciler(3)[2]})});
    ASSERT_EQ(iki.size(), 1);
    EXPECT_EQ(sayfa, QImage::fromData(*iki[0].bytes, "PNG"));
}

TEST_F(MotorTest, CancelInTheThirdOfFiveGroupsKeepsTheFirstTwoUnpacked)
{
    c.optikForm = form(3);
    dosyaAyarla(true, true, true);
    BaseController::grupBasliyor = [](BaseController& b, const SinifData& s) {
        if (s.sinifAd == "C")
            b.yukleniyor.set(false);
    };
    std::vector<SinifData> gruplar;
    for (const char* ad : {"A", "B", "C", "D", "E"})
        gruplar.push_back(sinif(QString::fromLatin1(ad), ogrenciler(3)));
    const QList<DosyaData> l = disariAktar(c, false, false, gruplar);
    const QString b = DilGenel::inst().birlestirilmis();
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
    const QList<DosyaData> l =
        disariAktar(c, false, true, std::vector{sinif("9-A", ogrenciler(1)), sinif("9-A", ogrenciler(1, 200))});
    ASSERT_EQ(adlar(l), QStringList{"Deneme.zip"});
    QStringList girdiler;
    for (const auto& g : ZipArsiv::oku(*l[0].bytes))
        girdiler << g.ad;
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

    // The page the export composed: one form, 10 pixels around it.
    auto kf = KoordinatForm::getInstance(*c.optikForm, ayar().formBuyutmeKatsayi(), 1);
    const int sayfaW = static_cast<int>(kf->form.w * kf->katsayi) + 20;
    const int sayfaH = static_cast<int>(kf->form.h * kf->katsayi) + 20;
    const auto liste = poppler("pdfimages", {"-list", yol});
    const QStringList satirlar = liste->split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(satirlar.size(), 2) << liste->toStdString();
    for (const QString& s : satirlar) {
        const QStringList k = s.simplified().split(' ');
        EXPECT_NEAR(k[3].toInt(), sayfaW, 1) << s.toStdString();
        EXPECT_NEAR(k[4].toInt(), sayfaH, 1) << s.toStdString();
    }
    EXPECT_TRUE(poppler("pdftotext", {yol, "-"})->trimmed().isEmpty());

    // Page 1 is dark at the first student's first number bubble: digit 1 of "123".
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "144", "-f", "1", "-l", "1", "-png", yol, d.filePath("s")}), 0);
    QImage r(d.filePath("s-1.png"));
    ASSERT_FALSE(r.isNull());
    const KoordinatAlan* numara = nullptr;
    for (const auto& a : kf->alanlar)
        if (a.optikFormAlanEntity.m == FormSabitleri::alanNumara)
            numara = &a;
    ASSERT_TRUE(numara);
    const int k = kf->katsayi;
    const QPointF m = numara->isaretleme[0][1].getMerkezReal(k, (kf->isaretleme.x + numara->ana.x) * k,
                                                             (kf->isaretleme.y + numara->ana.y) * k);
    const QPointF bos = numara->isaretleme[0][0].getMerkezReal(k, (kf->isaretleme.x + numara->ana.x) * k,
                                                               (kf->isaretleme.y + numara->ana.y) * k);
    const double pw = 841.8897637795275, ph = 595.275590551181;
    const double olcek = std::min((pw - 2) / sayfaW, (ph - 2) / sayfaH);
    const double x0 = 1 + ((pw - 2) - sayfaW * olcek) / 2, y0 = 1 + ((ph - 2) - sayfaH * olcek) / 2;
    const auto piksel = [&](QPointF p) {
        const double px = (x0 + (p.x() + 10) * olcek) * 2, py = (y0 + (p.y() + 10) * olcek) * 2;
        return qGray(r.pixel(static_cast<int>(px), static_cast<int>(py)));
    };
    EXPECT_LT(piksel(m), 100);
    EXPECT_GT(piksel(bos), 100);
}

}
