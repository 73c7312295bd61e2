/*
 * Builds small documents with numbered cells, writes them to xlsx in memory and checks the result
 * in two ways. tablo and kayit make the input, and geriOku sends it through ExcelOlusturucu and
 * back through ExcelOkuyucu to get sheet names and cell texts. Cell types, colours, row heights
 * and print setup are looked for in the raw XML parts of the zip instead. The tests lean on one
 * layout: page-header texts in sheet row 1, the table's own header in row 2, its data from row 3.
 */
#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/dokuman/excel/excel_olusturucu.h"
#include "morvena/core/tema_sabitleri.h"

#include "dokuman_test_arac.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
// satir counts the header row, so tablo("A", 2, 3) gives the header S0, S1 and the data rows r1c0,
// r1c1 and r2c0, r2c1. Each text carries its row and column, so a failed comparison shows where a
// cell has moved.
TabloData tablo(QString baslik, int sutun, int satir)
{
    TabloData t;
    // Only a null title leaves the table untitled; an empty but non-null one would still add an
    // entry.
    if (!baslik.isNull())
        t.basliklar = {{"ders", baslik}};
    QStringList ust;
    for (int c = 0; c < sutun; ++c)
        ust << QStringLiteral("S%1").arg(c);
    t.satirlar.append(ust);
    for (int r = 1; r < satir; ++r) {
        QStringList s;
        for (int c = 0; c < sutun; ++c)
            s << QStringLiteral("r%1c%2").arg(r).arg(c);
        t.satirlar.append(s);
    }
    t.hizalamalar = QList<HizalamaType>(sutun, HizalamaType::orta);
    return t;
}

// Sol and Sag are the page-header texts expected in sheet row 1. The tests rely on these exact
// values, so changing them here changes the expected first row.
DokumanData kayit(QList<TabloData> tablolar, bool rtl = false, DokumanTema tema = TemaSabitleri::koyuTema())
{
    return DokumanData("Sayfa", 0, 0, std::nullopt, rtl, 1, tema, {tablolar, QString("Sol"), QString("Sag")});
}

// The checks are EXPECT because the fatal ASSERT forms need a function returning void. After a
// failed write or read the caller gets an empty list, so a test that indexes sheets should check
// the size first.
ExcelSayfalar geriOku(const DokumanData& d)
{
    const auto bayt = ExcelOlusturucu(d).kaydet();
    EXPECT_TRUE(bayt.has_value());
    // The second argument is the number of leading rows to leave out. With 0 the page-header row
    // stays, and index r in satirlar is sheet row r + 1.
    const auto s = ExcelOkuyucu::oku(bayt.value_or(QByteArray()), 0);
    EXPECT_TRUE(s.sayfalar.has_value()) << s.hata.toStdString();
    return s.sayfalar.value_or(ExcelSayfalar());
}

QStringList adlar(const ExcelSayfalar& s)
{
    QStringList a;
    for (const auto& x : s)
        a << x.ad;
    return a;
}

// The XML of a cell in the first sheet, to tell number cells (no type) from text cells (t="s").
QString hucreXml(const QByteArray& xlsx, const QString& ref)
{
    const QString xml = QString::fromUtf8(zipGirdi(xlsx, "xl/worksheets/sheet1.xml"));
    // The part [^>]* passes over the style and type attributes, and the lazy .*? stops at the
    // first closing tag instead of running on to the last cell of the sheet.
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*>.*?</c>").arg(ref));
    return re.match(xml).captured(0);
}
}

TEST(ExcelOlusturucu, HerTabloyaBirSayfaBasliksizaSayfaNumarasi)
{
    // The number is the table's place among all tables, not among the untitled ones: the only
    // untitled table stands second and becomes Sayfa2.
    const auto s = geriOku(kayit({tablo("A", 2, 2), tablo(QString(), 2, 2), tablo("B", 2, 2)}));
    EXPECT_EQ(adlar(s), QStringList({"A", "Sayfa2", "B"}));
}

TEST(ExcelOlusturucu, TablosuzKayitTekBosSayfa)
{
    // kayit still sets both page-header texts, yet the sheet stays empty: without a table they are
    // not written either.
    const auto s = geriOku(kayit({}));
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].satirlar.isEmpty());
}

// Two tables with one title, or titles the format refuses, still get a sheet each.
TEST(ExcelOlusturucu, AyniVeGecersizBasliklarAyriSayfa)
{
    // The slash becomes an underscore before names are compared, so the third title, valid as
    // given, also collides with the first two and takes the next number.
    const auto s = geriOku(kayit({tablo("9/A", 2, 2), tablo("9/A", 2, 3), tablo("9_A", 1, 1)}));
    EXPECT_EQ(adlar(s), QStringList({"9_A", "9_A (2)", "9_A (3)"}));
    // Four rows are the page header plus the three rows of the second table, which shows that the
    // second sheet holds its own table and not a copy of the first.
    EXPECT_EQ(s[1].satirlar.size(), 4);
}

TEST(ExcelOlusturucu, SatirYerleriVeUstBilgi)
{
    TabloData t = tablo("A", 5, 10);
    t.ozetSatirlar = {{"Ort", "1"}, {"Max", "2"}};
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag};
    const auto s = geriOku(kayit({t}));
    ASSERT_EQ(s.size(), 1);
    const auto& r = s[0].satirlar;
    // One page-header row, ten table rows, two empty rows and two summary rows make 15. The size
    // is asserted first because the checks below index up to 14.
    ASSERT_EQ(r.size(), 15);
    EXPECT_EQ(r[0], QStringList({"Sol", "", "", "", "Sag"}));
    EXPECT_EQ(r[1][0], "S0");
    EXPECT_EQ(r[10][4], "r9c4");
    EXPECT_EQ(r[11], QStringList(5));
    // Summary from sheet row 13, ending under the last column.
    EXPECT_EQ(r[13], QStringList({"", "", "", "Ort", "1"}));
    EXPECT_EQ(r[14], QStringList({"", "", "", "Max", "2"}));
}

TEST(ExcelOlusturucu, SagdanSolaAynalanirOzetSoldanBaslar)
{
    TabloData t = tablo("A", 5, 2);
    t.ozetSatirlar = {{"Ort", "1"}};
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag};
    const auto s = geriOku(kayit({t}, true));
    const auto& r = s[0].satirlar;
    // The whole column order turns round, header included, so S0 ends in the last column.
    EXPECT_EQ(r[1], QStringList({"S4", "S3", "S2", "S1", "S0"}));
    // The two table rows are at 1 and 2 and the gap at 3 and 4, which puts the summary at index 5.
    // Its pair is mirrored too: the value comes first and the label after it, from the first
    // column.
    EXPECT_EQ(r[5].mid(0, 2), QStringList({"1", "Ort"}));
}

TEST(ExcelOlusturucu, TekHizalamaliTablodaSagUstBilgiSolunUzerine)
{
    const auto s = geriOku(kayit({tablo("A", 1, 2)}));
    // With one column both page-header texts aim at the same cell, and the right one is what
    // remains.
    EXPECT_EQ(s[0].satirlar[0], QStringList({"Sag"}));
    TabloData hizasiz = tablo("B", 2, 2);
    // Without alignments the table still has two columns, and the left text must survive in the
    // first cell.
    hizasiz.hizalamalar.clear();
    const auto h = geriOku(kayit({hizasiz}));
    EXPECT_EQ(h[0].satirlar[0][0], "Sol");
}

TEST(ExcelOlusturucu, SayiVeMetinHucreleri)
{
    TabloData t;
    t.basliklar = {{"d", QString("A")}};
    // The row mixes texts that look like numbers. Only plain ASCII digits with a dot may become
    // number cells: as a number, 0042 would lose its leading zeros, and 12,5 and the Arabic digits
    // would not come back as written.
    t.satirlar = {{"a", "b", "c", "d", "e", "f"}, {"0042", "12,5", "12.5", QString::fromUtf8("٤٢"), "42", "0532 111 22 33"}};
    t.hizalamalar = QList<HizalamaType>(6, HizalamaType::orta);
    const auto bayt = ExcelOlusturucu(kayit({t})).kaydet().value();
    EXPECT_TRUE(hucreXml(bayt, "A3").contains("t=\"s\""));
    EXPECT_TRUE(hucreXml(bayt, "B3").contains("t=\"s\""));
    EXPECT_FALSE(hucreXml(bayt, "C3").contains("t=\""));
    EXPECT_TRUE(hucreXml(bayt, "D3").contains("t=\"s\""));
    EXPECT_FALSE(hucreXml(bayt, "E3").contains("t=\""));
    // Leaving out two rows skips the page header and the table header, so index 0 is the data row,
    // sheet row 3. Number cells and text cells must both read back as the original strings.
    const auto s = ExcelOkuyucu::oku(bayt, 2).sayfalar.value();
    EXPECT_EQ(s[0].satirlar[0], QStringList({"0042", "12,5", "12.5", QString::fromUtf8("٤٢"), "42", "0532 111 22 33"}));
}

TEST(ExcelOlusturucu, TemaRenkleriStillerde)
{
    TabloData t = tablo("A", 2, 3);
    const auto acik = ExcelOlusturucu(kayit({t}, false, TemaSabitleri::acikTema())).kaydet().value();
    // The colours are written as eight hex digits with alpha first, hence the leading FF. The
    // search covers the whole style part, so it proves that a colour is present, not which cell
    // uses it.
    const QString stil = QString::fromUtf8(zipGirdi(acik, "xl/styles.xml"));
    EXPECT_TRUE(stil.contains("FFE4DEFF"));
    EXPECT_TRUE(stil.contains("FF303D5C"));
    EXPECT_TRUE(stil.contains("<sz val=\"14\"/>"));
    const auto koyu = ExcelOlusturucu(kayit({t})).kaydet().value();
    EXPECT_TRUE(QString::fromUtf8(zipGirdi(koyu, "xl/styles.xml")).contains("FF4E38B0"));
}

TEST(ExcelOlusturucu, KayitKopyasiKaynagiDegistirmez)
{
    // Right to left matters here: the writer has to mirror the columns, and it must do so without
    // touching the caller's tables.
    DokumanData d = kayit({tablo("A", 3, 2)}, true);
    DokumanData kopya = d.getKopya();
    kopya.tablolar = QList<TabloData>{};
    EXPECT_EQ(d.tablolar->size(), 1);
    ExcelOlusturucu(d).kaydet();
    // If the mirroring worked on shared data, this row would now read S2, S1, S0.
    EXPECT_EQ((*d.tablolar)[0].satirlar[0], QStringList({"S0", "S1", "S2"}));
}

// Every text of a workbook shows whole, measured with the workbook font: columns as wide as their
// widest text up to the bound, a longer text wrapped in a row tall enough, the page-header texts
// of row 0 running over their empty neighbours. The texts: long outcomes beside a filled group
// cell, names in capitals (wider than one unit a letter), and a sample of each script the
// program's languages write.
TEST(ExcelOlusturucu, HerMetinButunGorunur)
{
    const QStringList ornekler = {
        QString::fromUtf8("MUHAMMED MUSTAFA KARAAĞAÇLIOĞLU"),
        QString::fromUtf8("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
        QString::fromUtf8("İĞNEADA ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKMENOĞULLARI"),
        QString::fromUtf8("سارة خالد عبد الرحمن الهاشمي"),
        QString::fromUtf8("محمدرضا شجریان و پرستو گلستانی"),
        QString::fromUtf8("عائشہ صدیقی اور زینب فاطمہ"),
        QString::fromUtf8("שרה כהן-לוי ויונתן אברמוביץ"),
        QString::fromUtf8("Αικατερίνη Παπαδοπούλου-Χριστοδούλου"),
        QString::fromUtf8("Екатерина Александровна Преображенская"),
        QString::fromUtf8("Արամ Խաչատրյան"),
        QString::fromUtf8("देवनागरी लिपि में लिखा गया विद्यार्थी का नाम"),
        QString::fromUtf8("สมชาย ใจดี และ สมหญิง รักเรียน"),
        QString::fromUtf8("王小明和李华同学的数学成绩"),
        QString::fromUtf8("山田太郎と佐藤花子の成績表"),
        QString::fromUtf8("김민준 이서연 학생의 성적"),
        QString::fromUtf8("தமிழ் மாணவர் பெயர்"),
        QString::fromUtf8("Nguyễn Thị Minh Khai Trường"),
    };
    const QStringList kazanimlar = {
        QString::fromUtf8("T.8.3.4. Metindeki söz sanatlarını tespit eder ve bunların işlevlerini açıklar."),
        QString::fromUtf8("F.8.1.1.1. Güneş, Dünya ve Ay'ın hareketlerine bağlı olarak mevsimlerin oluşumunu açıklar "
                          "ve bu hareketlerin günlük yaşama etkilerini örneklerle tartışır."),
        QString::fromUtf8("M.8.1.1.2. Verilen bir doğal sayının pozitif tam sayı çarpanlarını bulur; pozitif tam "
                          "sayıların pozitif tam sayı çarpanlarını üslü ifadelerin çarpımı şeklinde yazar; iki doğal "
                          "sayının en büyük ortak bölenini ve en küçük ortak katını hesaplar, ilgili problemleri çözer "
                          "ve çözüm yolunu arkadaşlarına açıklarken farklı stratejileri karşılaştırarak en uygun "
                          "olanını seçer."),
        QString::fromUtf8("Çokuzunbirsözcükbölünmedenhücresininsonunakadargidiyorvedahadauzuyorvebitmiyorhiçbitmiyor"
                          "gerçektenuzunbirsözcük"),
        QString::fromUtf8("İki satırlı\nbir metin"),
    };
    TabloData ad;
    ad.basliklar = {{"ders", QString("Adlar")}};
    ad.satirlar = {{"No", "Ad Soyad", "Net"}};
    for (int i = 0; i < ornekler.size(); ++i)
        ad.satirlar.append({QString::number(i + 1), ornekler[i], "12.5"});
    ad.hizalamalar = {HizalamaType::orta, HizalamaType::sol, HizalamaType::orta};
    // The long value sits under the narrow Net column, so the summary texts must count in the
    // column width as well as the table's own.
    ad.ozetSatirlar = {{"Ortalama", "Uzun bir özet değeri"}};
    ad.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag};
    TabloData kazanim;
    kazanim.basliklar = {{"ders", QString::fromUtf8("Kazanımlar")}};
    kazanim.satirlar = {{"No", QString::fromUtf8("Kazanım"), QString::fromUtf8("Kazanım Grubu")}};
    for (int i = 0; i < kazanimlar.size(); ++i)
        kazanim.satirlar.append({QString::number(i + 1), kazanimlar[i], QString::fromUtf8("Sayılar ve İşlemler")});
    kazanim.hizalamalar = {HizalamaType::orta, HizalamaType::sol, HizalamaType::sol};
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        DokumanData d = kayit({ad, kazanim}, rtl);
        // Longer than the default Sol, this text stands above the narrow No column and needs the
        // empty neighbours to show whole.
        d.headerSol = QString::fromUtf8("Deneme Sınavı 2026 Bahar Dönemi");
        const auto bayt = ExcelOlusturucu(d).kaydet().value();
        // The helper lists the texts that would be cut; joining them puts the offending texts
        // themselves in the failure message.
        for (int sayfa : {1, 2})
            EXPECT_EQ(xlsxKesilenMetinler(bayt, sayfa).join(QLatin1Char('\n')).toStdString(), "") << "sheet " << sayfa;
        // The outcomes wrap within the widest column, in taller rows; the header row stays one line.
        const QMap<int, double> g = xlsxSutunGenislikleri(bayt, 2);
        // The outcomes are in the middle of three columns, so index 1 is right in both directions.
        // They are long enough to push the column to its upper bound.
        EXPECT_NEAR(g[1], ExcelHelper::kEnGenisSutun + 5.0 / 7, 1.0 / 256) << "the format keeps 1/256 of a unit";
        const QString xml = QString::fromUtf8(zipGirdi(bayt, "xl/worksheets/sheet2.xml"));
        // The five outcomes fill sheet rows 3 to 7. The last one is short, but its own line break
        // makes it need two lines.
        for (int satir : {3, 4, 5, 6, 7})
            EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<row r=\"%1\"[^>]* ht=\"[0-9.]+\" customHeight=\"1\"").arg(satir))))
                << satir;
        EXPECT_FALSE(xml.contains(QRegularExpression("<row r=\"2\"[^>]* customHeight"))) << "one line needs no height";
        // Read back, every text as it was written.
        const auto okunan = ExcelOkuyucu::oku(bayt, 0).sayfalar.value();
        // Index 2 is sheet row 3, the first data row. Index 6 below is the outcome with a line
        // break, which must come back with the break in place.
        EXPECT_EQ(okunan[1].satirlar[2][1], kazanimlar[0]);
        EXPECT_EQ(okunan[1].satirlar[6][1], kazanimlar[4]);
        EXPECT_EQ(okunan[0].satirlar[2][1], ornekler[0]);
    }
}
// A sheet prints whole: narrow sheets in portrait, wider ones in landscape, sheets wider than a
// landscape page one page wide; on A4, with the table's header row on every page.
TEST(ExcelOlusturucu, GenisSayfaButunYazdirilir)
{
    // The long first header makes the first column wider than the others, so page width does not
    // depend on the column count alone.
    auto genis = [](int sutun, int satir, const QString& baslik) {
        TabloData t = tablo(baslik, sutun, satir);
        t.satirlar[0][0] = QString::fromUtf8("Öğrencinin Adı ve Soyadı");
        return t;
    };
    // ad is both the sheet title and the trace label. The cases step through the choices: 4
    // columns fit upright, 12 need the page turned, and 40 need it turned and scaled down as well.
    const struct {
        const char* ad;
        int sutun;
        bool yatay;
        bool sigdir;
    } durumlar[] = {{"dar", 4, false, false}, {"yatay yeter", 12, true, false}, {"yatay yetmez", 40, true, true}};
    QList<TabloData> tablolar;
    for (const auto& d : durumlar)
        tablolar << genis(d.sutun, 80, QString::fromLatin1(d.ad));
    const QByteArray bayt = ExcelOlusturucu(kayit(tablolar)).kaydet().value();
    const QString kitap = QString::fromUtf8(zipGirdi(bayt, "xl/workbook.xml"));
    for (int i = 0; i < 3; ++i) {
        const auto& d = durumlar[i];
        SCOPED_TRACE(d.ad);
        // Sheet files are numbered from 1, while localSheetId in the workbook part counts from 0,
        // hence i + 1 here and plain i further down.
        const QString xml = QString::fromUtf8(zipGirdi(bayt, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
        const QString kurulum = QRegularExpression(QStringLiteral("<pageSetup[^>]*/>")).match(xml).captured(0);
        EXPECT_TRUE(kurulum.contains(QStringLiteral("paperSize=\"9\""))) << kurulum.toStdString();
        EXPECT_EQ(kurulum.contains(QStringLiteral("orientation=\"landscape\"")), d.yatay) << kurulum.toStdString();
        EXPECT_EQ(xml.contains(QStringLiteral("<pageSetUpPr fitToPage=\"1\"/>")), d.sigdir);
        if (d.sigdir) {
            // A fitToHeight of 0 leaves the number of pages down open. fitToWidth is expected to
            // be absent because its default in the format is already 1.
            EXPECT_TRUE(kurulum.contains(QStringLiteral("fitToHeight=\"0\"")) && !kurulum.contains(QStringLiteral("fitToWidth=")))
                << "one page wide, as tall as the rows need: " << kurulum.toStdString();
        }
        // Row 2 of the sheet, the table's header, at the top of every page.
        EXPECT_TRUE(kitap.contains(QStringLiteral("<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"%1\">'%2'!$2:$2</definedName>")
                                       .arg(i)
                                       .arg(QString::fromLatin1(d.ad))) ||
                    kitap.contains(QStringLiteral("<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"%1\">%2!$2:$2</definedName>")
                                       .arg(i)
                                       .arg(QString::fromLatin1(d.ad))))
            << kitap.toStdString();
    }
}
