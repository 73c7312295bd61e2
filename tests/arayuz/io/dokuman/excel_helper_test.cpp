#include "arayuz/io/dokuman/excel/excel_helper.h"

#include "arayuz/ayar/font/program_fontlari.h"
#include "arayuz/io/dokuman/excel/excel_font.h"

#include "dokuman_test_arac.h"

#include <QDir>
#include <QFile>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

TEST(ExcelHelper, SayiKurali)
{
    struct Durum { QString yazi; std::optional<double> beklenen; };
    const Durum durumlar[] = {
        {"0", 0.0}, {"42", 42.0}, {"-7", -7.0}, {"12.5", 12.5}, {"3.50", 3.5}, {"0.5", 0.5},
        {"1", 1.0}, {"123456789012345", 123456789012345.0},
        // Leading zeros, hexadecimal, commas, blanks, exponents and other digit styles stay text.
        {"0042", std::nullopt}, {"0532 123 45 67", std::nullopt}, {"05321234567", std::nullopt}, {"007", std::nullopt},
        {"0x1F", std::nullopt}, {"12,5", std::nullopt}, {" 12", std::nullopt}, {"12 ", std::nullopt},
        {"1e5", std::nullopt}, {"+3", std::nullopt}, {"12.", std::nullopt}, {".5", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {QString::fromUtf8("٤٢"), std::nullopt}, {"12A", std::nullopt},
        // More digits than a number cell keeps.
        {"1234567890123456", std::nullopt}, {"12345678901.23456", std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ExcelHelper::sayi(d.yazi), d.beklenen) << d.yazi.toStdString();
}

TEST(ExcelHelper, SayiDilHerRakamStiliniOkur)
{
    struct Durum { QString yazi; std::optional<double> beklenen; };
    const Durum durumlar[] = {
        {"12", 12.0}, {" 7 ", 7.0}, {"007", 7.0}, {"-3", -3.0}, {"2,5", 2.5}, {"2.5", 2.5},
        {QString::fromUtf8("٤٢"), 42.0},            // Arabic-Indic
        {QString::fromUtf8("۱۰"), 10.0},            // Persian
        {QString::fromUtf8("௧௦௦௦"), 1000.0},        // Tamil
        {QString::fromUtf8("٣,٥"), 3.5},
        {"", std::nullopt}, {"-", std::nullopt}, {"1.2.3", std::nullopt}, {"1,", std::nullopt}, {",5", std::nullopt},
        {"12A", std::nullopt}, {"1 000", std::nullopt}, {"+3", std::nullopt}, {"3-", std::nullopt}, {"Soru", std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ExcelHelper::sayiDil(d.yazi), d.beklenen) << d.yazi.toStdString();
}

TEST(ExcelHelper, SayfaAdiGecerliVeTekil)
{
    struct Durum { QString istenen; QStringList kullanilan; QString beklenen; };
    const Durum durumlar[] = {
        {"Matematik", {}, "Matematik"},
        {"9/A [Sayısal]: *?\\", {}, "9_A _Sayısal__ ___"},
        {"'Alıntı'", {}, "Alıntı"},
        {"", {}, "_"},
        {"Çok uzun bir tablo başlığı ki otuz biri aşar", {}, "Çok uzun bir tablo başlığı ki o"},
        {"Mat", {"mat"}, "Mat (2)"},
        {"Mat", {"Mat", "Mat (2)"}, "Mat (3)"},
        {"Çok uzun bir tablo başlığı ki otuz biri aşar", {"Çok uzun bir tablo başlığı ki o"}, "Çok uzun bir tablo başlığı (2)"},
        {"History", {}, "History (2)"},
    };
    for (const auto& d : durumlar) {
        const QString ad = ExcelHelper::sayfaAdi(d.istenen, d.kullanilan);
        EXPECT_EQ(ad, d.beklenen) << d.istenen.toStdString();
        EXPECT_LE(ad.size(), 31);
    }
}

// The workbook font's widths are the font files' own: every character measures what Qt reads
// from the same file, Carlito first and another shipped face for what it lacks.
TEST(ExcelFont, GenisliklerFontDosyasindan)
{
    const ExcelFont& f = ExcelFont::inst();
    ASSERT_TRUE(f.gecerli()) << "the workbook font is shipped";
    const QByteArray carlito = ProgramFontlari::tabloFontu(false).value();
    struct Durum {
        QString yazi;
        QString dosya;  // the face that must draw it; empty: Carlito
    };
    const Durum durumlar[] = {
        {QString::fromUtf8("MUHAMMED MUSTAFA KARAAĞAÇLIOĞLU"), {}},
        {QString::fromUtf8("iıl1.,;:ğüşöçİĞÜŞÖÇ 0123456789"), {}},
        {QString::fromUtf8("Αικατερίνη Преображенская"), {}},
        {QString::fromUtf8("سارة"), "NotoSansArabic-Regular.ttf"},
        {QString::fromUtf8("שרה"), "NotoSansHebrew-Regular.ttf"},
        {QString::fromUtf8("สมชาย"), "NotoSansThai-Regular.ttf"},
        {QString::fromUtf8("数学"), "wqy-microhei.ttc"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazi.toStdString());
        const QRawFont q = d.dosya.isEmpty() ? QRawFont(carlito, 16, QFont::PreferNoHinting)
                                             : QRawFont(QDir(ProgramFontlari::klasor()).filePath(d.dosya), 16, QFont::PreferNoHinting);
        ASSERT_TRUE(q.isValid());
        double beklenen = 0;
        for (const QPointF& p : q.advancesForGlyphIndexes(q.glyphIndexesForString(d.yazi)))
            beklenen += p.x();
        // 12 points at 96 dots per inch are 16 pixels; Qt rounds each advance to 1/64 of a pixel.
        EXPECT_NEAR(f.genislik(d.yazi, 12), beklenen, d.yazi.size() / 64.0);
    }
    // Capitals are wider than one unit a letter, the old estimate that cut this name's last letter.
    EXPECT_GT(ExcelHelper::metinGenislik(QString::fromUtf8("MUHAMMED MUSTAFA KARAAĞAÇLIOĞLU"), 12), 31 * 12 / 11.0 + 2 + 3);
    // Marks and direction marks take no room; the widest line counts; the size scales.
    EXPECT_DOUBLE_EQ(f.genislik(QString::fromUtf8("e\u0301\u200F9-A"), 11), f.genislik(QString::fromUtf8("e9-A"), 11));
    EXPECT_DOUBLE_EQ(f.genislik(QString::fromUtf8("kısa\nen uzun satır"), 11), f.genislik(QString::fromUtf8("en uzun satır"), 11));
    EXPECT_NEAR(f.genislik(u"Ad Soyad", 14), f.genislik(u"Ad Soyad", 11) * 14 / 11, 1e-9);
    EXPECT_GT(f.genislik(u"Ad Soyad", 11, true), f.genislik(u"Ad Soyad", 11));
    EXPECT_EQ(ExcelHelper::metinGenislik(""), 0);
}

// A file that is no font, or is cut short, gives no face: the widths fall back to a stand-in
// box per character, with no read beyond the bytes.
TEST(ExcelFont, BozukDosyaYuzVermez)
{
    const QByteArray carlito = ProgramFontlari::tabloFontu(false).value();
    QByteArray cop(4096, '\xFF');
    const QByteArray durumlar[] = {QByteArray(), QByteArray("ttcf"), cop, carlito.left(12), carlito.left(2000)};
    for (const QByteArray& b : durumlar) {
        const ExcelFont f(b, b, {QStringLiteral("/yok/boyle/bir/dosya.ttf")});
        EXPECT_FALSE(f.gecerli()) << b.size();
        EXPECT_GT(f.genislik(u"Ad", 11), 0);
        EXPECT_EQ(f.satirAdet(u"Ad Soyad", 11, 1000), 1);
        EXPECT_GT(f.satirYukseklik(u"Ad", 11), 0);
    }
}

// Lines of a wrapped text: at its line breaks, after blanks, inside a word wider than the line;
// blanks at a line's end take no room.
TEST(ExcelFont, SatirAdetKelimeKelime)
{
    const ExcelFont& f = ExcelFont::inst();
    const double kelime = f.genislik(u"aaaa", 11), bosluk = f.genislik(u" ", 11);
    struct Durum {
        QString yazi;
        double genislik;
        int beklenen;
    };
    const Durum durumlar[] = {
        {"aaaa", kelime, 1},
        {"aaaa aaaa", 2 * kelime + bosluk, 1},
        {"aaaa aaaa", 2 * kelime + bosluk - 0.01, 2},
        {"aaaa     aaaa", kelime + 0.01, 2},
        {"aaaa aaaa aaaa", kelime, 3},
        {"aaaaaaaaaaaa", kelime, 3},
        {"aa aaaaaaaa", kelime, 3},
        {"aaaa\naaaa", 10 * kelime, 2},
        {"aaaa\n\naaaa", 10 * kelime, 3},
        {QString::fromUtf8("aaaa\u00A0aaaa"), f.genislik(u"aaaa\u00A0", 11) + 0.01, 2},
        {"", kelime, 1},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(f.satirAdet(d.yazi, 11, d.genislik), d.beklenen) << d.yazi.toStdString() << " in " << d.genislik;
}

// A column is as wide as its widest text within the bounds; a text wider than its column, or of
// several lines, wraps in a row as tall as its lines; numbers never wrap.
TEST(ExcelHelper, SayfaDuzeniGenislikVeSatirlar)
{
    const QString uzun = QString::fromUtf8("Verilen bir doğal sayının pozitif tam sayı çarpanlarını bulur ve üslü "
                                           "ifadelerin çarpımı şeklinde yazar");
    ExcelHelper::SayfaDuzeni d;
    d.ekle(0, 0, "1");
    d.ekle(1, 0, "12");
    d.ekle(0, 1, uzun, 12);
    d.ekle(1, 1, "Kısa", 12);
    d.ekle(0, 2, "Orta uzunlukta bir ad");
    d.ekle(1, 2, "iki\nsatır");
    d.ekle(2, 3, "123456789012345");
    d.ekle(3, 4, "");
    d.ekle(-1, 5, "hiçbir satır");
    d.ekle(0, -1, "hiçbir sütun");
    const QMap<int, double> g = d.genislikler();
    EXPECT_EQ(g.keys(), (QList<int>{0, 1, 2, 3}));
    EXPECT_DOUBLE_EQ(g[0], ExcelHelper::kEnDarSutun);
    EXPECT_DOUBLE_EQ(g[1], ExcelHelper::kEnGenisSutun);
    EXPECT_DOUBLE_EQ(g[2], ExcelHelper::metinGenislik("Orta uzunlukta bir ad"));
    EXPECT_TRUE(d.kaydir(0, 1));
    EXPECT_FALSE(d.kaydir(1, 1));
    EXPECT_FALSE(d.kaydir(0, 2));
    EXPECT_TRUE(d.kaydir(1, 2)) << "a text of two lines";
    EXPECT_FALSE(d.kaydir(2, 3)) << "a number";
    EXPECT_FALSE(d.kaydir(5, 5)) << "no cell";
    const QMap<int, double> y = d.yukseklikler();
    EXPECT_EQ(y.keys(), (QList<int>{0, 1}));
    const ExcelFont& f = ExcelFont::inst();
    // The outcome takes two lines at 12 points, the two-line text two at 11.
    EXPECT_GE(y[0], 2 * f.satirYukseklik(uzun, 12) * 0.75);
    EXPECT_LT(y[0], 3 * f.satirYukseklik(uzun, 12) * 0.75);
    EXPECT_GE(y[1], 2 * f.satirYukseklik(u"iki", 11) * 0.75);

    // A text of thousands of lines is held to the tallest row.
    ExcelHelper::SayfaDuzeni cok;
    cok.ekle(0, 0, QString(20000, QLatin1Char('x')));
    EXPECT_DOUBLE_EQ(cok.yukseklikler()[0], ExcelHelper::kEnYuksekSatir);
}

// A sheet within 5 % of a page's printable width is taken for wider than the page, as office
// suites lay it out a little wider than this measure: landscape near a portrait page's width, one
// page wide near a landscape page's.
TEST(ExcelHelper, SayfaDuzeniSayfayaYakinGenisligiSigdirir)
{
    const struct {
        double birim;
        bool yatay;
        bool sigdir;
    } durumlar[] = {{85, false, false}, {90, true, false}, {132, true, false}, {135, true, true}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.birim);
        ExcelHelper::SayfaDuzeni duzen;
        duzen.enAz(0, d.birim);
        const int px = duzen.genislikPx();
        EXPECT_EQ(px > ExcelHelper::SayfaDuzeni::kDikeyA4Px * 0.95, d.yatay) << px;
        QTemporaryDir klasor;
        const QByteArray yol = klasor.filePath("k.xlsx").toLocal8Bit();
        lxw_workbook* kitap = workbook_new(yol.constData());
        ASSERT_TRUE(kitap);
        lxw_worksheet* sayfa = workbook_add_worksheet(kitap, "S");
        duzen.uygula(sayfa);
        ASSERT_EQ(workbook_close(kitap), LXW_NO_ERROR);
        QFile f(QString::fromLocal8Bit(yol));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(zipGirdi(f.readAll(), "xl/worksheets/sheet1.xml"));
        EXPECT_EQ(xml.contains(QStringLiteral("orientation=\"landscape\"")), d.yatay) << xml.toStdString();
        EXPECT_EQ(xml.contains(QStringLiteral("fitToPage=\"1\"")), d.sigdir) << xml.toStdString();
    }
}
