/*
 * Checks ExcelOkuyucu on bytes from three sources: fixtures saved by other programs, small
 * packages put together here, and workbooks it wrote itself and reads back. For the packages,
 * sayfa wraps rows in a sheet and kitap adds the parts that lead to it: root relation, workbook,
 * workbook relation, sheet. A read gives either sheets or an error kind with a reason, and the
 * tests check both outcomes.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"

#include "dokuman_test_arac.h"

#include <gtest/gtest.h>

namespace {
// Lists no part types at all; the sound packages built on it are still expected to read.
const QByteArray kTurler =
    "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
const QByteArray kKokIliski =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
    "</Relationships>";

// The target is relative to xl/, so the default names the entry "xl/worksheets/sheet1.xml". The id
// rId1 is the one kKitap's sheet refers to; the two must change together.
QByteArray kitapIliski(const QByteArray& sayfaHedef = "worksheets/sheet1.xml")
{
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\""
           + sayfaHedef + "\"/>"
           "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
           "</Relationships>";
}

const QByteArray kKitap =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

// The rows are pasted in as they are. A caller may therefore close sheetData, add mergeCells and
// open sheetData again, as the merge cases below do, and the XML stays well formed.
QByteArray sayfa(const QByteArray& satirlar)
{
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + satirlar
           + "</sheetData></worksheet>";
}

// A minimal workbook of one sheet "Liste" around the given sheet XML and shared texts.
QByteArray kitap(const QByteArray& sayfaXml, const QByteArray& metinler = "<sst/>", const QByteArray& hedef = "worksheets/sheet1.xml")
{
    // Only the relation follows `hedef`; the sheet entry keeps its usual name, so another target
    // points away from it.
    return zipYap({{"[Content_Types].xml", kTurler},
                   {"_rels/.rels", kKokIliski},
                   {"xl/workbook.xml", kKitap},
                   {"xl/_rels/workbook.xml.rels", kitapIliski(hedef)},
                   {"xl/sharedStrings.xml", metinler},
                   {"xl/worksheets/sheet1.xml", sayfaXml}});
}

QList<QStringList> oku(const QByteArray& bayt, int bas = 0)
{
    const auto s = ExcelOkuyucu::oku(bayt, bas);
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // here and an empty list returned, so callers must assert the row count before they index.
    EXPECT_TRUE(s.sayfalar.has_value()) << s.hata.toStdString();
    if (!s.sayfalar || s.sayfalar->isEmpty())
        return {};
    return s.sayfalar->first().satirlar;
}
}

TEST(ExcelOkuyucu, BaskaProgramlaYapilmisKitap)
{
    const auto s = ExcelOkuyucu::oku(fixture("openpyxl_ogrenciler.xlsx"), 0);
    ASSERT_TRUE(s.sayfalar.has_value()) << s.hata.toStdString();
    const auto& sayfalar = *s.sayfalar;
    ASSERT_EQ(sayfalar.size(), 3);
    EXPECT_EQ(sayfalar[0].ad, QString("Öğrenciler"));
    EXPECT_EQ(sayfalar[1].ad, "Fen");
    EXPECT_EQ(sayfalar[2].ad, "Bos");
    const auto& r = sayfalar[0].satirlar;
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], QStringList({"Numara", "Ad Soyad", "Sınıf", "Puan", "Geçti", "Doğum", "Saat"}));
    // Every value comes back as text: booleans as true or false, a date with its time even at
    // midnight, a time alone without a date. Text such as "0042" in the next row keeps its zeros,
    // and short rows are filled to the heading's seven columns.
    EXPECT_EQ(r[1], QStringList({"12", "Şükrü Çağlar", "9/A", "87.5", "true", "2009-03-05 00:00:00", "09:07:02"}));
    EXPECT_EQ(r[2], QStringList({"0042", "İpek Öztürk", "", "100", "false", "2010-12-31 13:45:00", "23:59:59"}));
    EXPECT_EQ(r[3], QStringList({"3", "", "10/B", "0.1", "", "", ""}));
}

TEST(ExcelOkuyucu, BaslangicSatiriAtlanir)
{
    const QByteArray b = fixture("openpyxl_ogrenciler.xlsx");
    struct Durum { int bas; int adet; QString ilk; };
    // Starting at 3 leaves the last of four rows; starting at 9 leaves none, yet the sheets are
    // still returned.
    const Durum durumlar[] = {{0, 4, "Numara"}, {1, 3, "12"}, {3, 1, "3"}, {9, 0, ""}};
    for (const auto& d : durumlar) {
        const auto s = ExcelOkuyucu::oku(b, d.bas).sayfalar.value();
        ASSERT_EQ(s[0].satirlar.size(), d.adet) << d.bas;
        // With no rows left there is no first cell to look at.
        if (d.adet) {
            EXPECT_EQ(s[0].satirlar[0][0], d.ilk);
        }
        // The header-only sheet stays in the map with no rows.
        EXPECT_EQ(s[2].satirlar.size(), d.bas == 0 ? 1 : 0);
    }
}

TEST(ExcelOkuyucu, PaylasilanMetinFormulSonucuVeBosKonumlar)
{
    // The second entry is rich text: its runs "Ka" and "lın" join to "Kalın", while the phonetic
    // text "x" in rPh must stay out.
    const QByteArray metinler =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Ali</t></si><si><r><t>Ka</t></r><r><rPr><b/></rPr><t>lın</t></r><rPh><t>x</t></rPh></si></sst>";
    // Row 2 is missing from the XML and row 1 has no B or D. The widest row reaches D, so the
    // result is three rows of four cells, with the gaps empty.
    const auto r = oku(kitap(sayfa("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
                                   "<row r=\"3\"><c r=\"A3\"><f>1+1</f><v>2</v></c><c r=\"B3\" t=\"str\"><f>A1&amp;\"!\"</f><v>Ali!</v></c>"
                                   "<c r=\"C3\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"D3\"><v>1.5E-3</v></c></row>"),
                             metinler));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], QStringList({"Ali", "", "Kalın", ""}));
    EXPECT_EQ(r[1], QStringList(4));
    // A formula cell gives its stored result, an error its text, and 1.5E-3 is written out as
    // 0.0015.
    EXPECT_EQ(r[2], QStringList({"2", "Ali!", "#DIV/0!", "0.0015"}));
}

TEST(ExcelOkuyucu, AdressizHucrelerSiraylaYerlesir)
{
    // Without addresses a cell takes the column after the one before it and a row the next row:
    // "a" lands in A1 and 7 in B1. In the second row only the cell has an address, and A2 is
    // filled in as empty.
    const auto r = oku(kitap(sayfa("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>7</v></c></row>"
                                   "<row><c r=\"B2\"><v>3</v></c></row>")));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QStringList({"a", "7"}));
    EXPECT_EQ(r[1], QStringList({"", "3"}));
}

// Outside bytes: every damaged or hostile file gives a reason and no sheets.
TEST(ExcelOkuyucu, BozukVeDusmancaDosyalar)
{
    const QByteArray saglam = fixture("openpyxl_ogrenciler.xlsx");
    // 73,400,320 blanks, which are legal between rows, so the sheet is well formed and only its
    // size can cause the refusal.
    QByteArray bomba(70 * 1024 * 1024, ' ');
    using T = ExcelOkuyucu::HataTuru;
    // The kind depends on how far the reader gets: kitapDegil when no workbook is found, even
    // behind a zip signature or in half a file; bozuk when the workbook is there but its content
    // does not hold together; cokBuyuk when it is too large. Old Excel files, OpenDocument
    // spreadsheets and plain text have kinds of their own, but an OpenDocument text is just
    // kitapDegil.
    struct Durum { const char* ad; QByteArray bayt; T tur; };
    // Lengths are given where the bytes hold zeros, which would otherwise end the literal early.
    // "\xFF\xFE" stands apart from "A" because A is a hexadecimal digit and would join the escape.
    // XFE is one column past the last, XFD, and row 2000000 is past the last row, 1048576. The
    // huge grid has just two cells, but their corners span 1,048,576 rows by 16,384 columns, over
    // 17 thousand million positions.
    const Durum durumlar[] = {
        {"bos", QByteArray(), T::kitapDegil},
        {"zip degil", QByteArray("PK\x03\x04 olmayan bir sey"), T::kitapDegil},
        {"eski xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'), T::xls},
        {"ods", zipYap({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", "<x/>"}}), T::ods},
        {"odt", zipYap({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}}), T::kitapDegil},
        {"csv", QByteArray("Ali;9-A;1\r\nCan;9-B;2\r\n"), T::metin},
        {"utf-16 metin", QByteArray("\xFF\xFE" "A\0l\0i\0\t\0", 10), T::metin},
        {"ikili", QByteArray("\x01\x02\x03 veri", 8), T::kitapDegil},
        {"yarim", saglam.left(saglam.size() / 2), T::kitapDegil},
        {"kitapsiz zip", zipYap({{"a.txt", "merhaba"}}), T::kitapDegil},
        {"bozuk xml", kitap("<worksheet><sheetData><row><c><v>1</v></row>"), T::bozuk},
        {"olmayan metin", kitap(sayfa("<row><c r=\"A1\" t=\"s\"><v>5</v></c></row>")), T::bozuk},
        {"gecersiz adres", kitap(sayfa("<row><c r=\"XFE1\"><v>1</v></c></row>")), T::bozuk},
        {"gecersiz satir", kitap(sayfa("<row r=\"2000000\"><c><v>1</v></c></row>")), T::bozuk},
        {"dev izgara", kitap(sayfa("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")), T::cokBuyuk},
        {"sisirilmis parca", kitap(sayfa(bomba)), T::cokBuyuk},
        {"disari cikan yol", kitap(sayfa(""), "<sst/>", "../../../etc/passwd"), T::bozuk},
    };
    for (const auto& d : durumlar) {
        const auto s = ExcelOkuyucu::oku(d.bayt, 1);
        EXPECT_FALSE(s.sayfalar.has_value()) << d.ad;
        // A refusal without a reason would leave nothing to log.
        EXPECT_FALSE(s.hata.isEmpty()) << d.ad;
        // The log keeps the reader's words; the user gets the catalogue's text of the kind.
        EXPECT_EQ(s.tur, d.tur) << d.ad << ": " << s.hata.toStdString();
        EXPECT_EQ(s.kullaniciMetni(), ExcelOkuyucu::kullaniciMetni(d.tur)) << d.ad;
    }
    // Ties each kind to its own catalogue text, so two kinds swapped in the mapping are caught,
    // which the comparison in the loop cannot do.
    EXPECT_EQ(ExcelOkuyucu::kullaniciMetni(T::kitapDegil), DilGenel::inst().excelKitabiDegil());
    EXPECT_EQ(ExcelOkuyucu::kullaniciMetni(T::bozuk), DilGenel::inst().excelKitabiBozuk());
    EXPECT_EQ(ExcelOkuyucu::kullaniciMetni(T::cokBuyuk), DilGenel::inst().excelKitabiCokBuyuk());
    EXPECT_EQ(ExcelOkuyucu::kullaniciMetni(T::xls), DilGenel::inst().dosyaXlsBicimde());
    EXPECT_EQ(ExcelOkuyucu::kullaniciMetni(T::ods), DilGenel::inst().dosyaOdsBicimde());
    EXPECT_EQ(ExcelOkuyucu::kullaniciMetni(T::metin), DilGenel::inst().dosyaMetinBicimde());
}

TEST(ExcelOkuyucu, CokSayfaliYazilirVeGeriOkunur)
{
    // The second row is shorter than the first; it reads back filled to four cells.
    const ExcelSayfalar girdi{{"Matematik", {{"1", "007", "3.50", "A"}, {"", "x"}}}, {"Fen", {{"Soru"}}}};
    const auto bayt = ExcelOkuyucu::kaydetCokluSayfali(girdi);
    ASSERT_TRUE(bayt.has_value());
    const auto s = ExcelOkuyucu::oku(*bayt, 0).sayfalar.value();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].ad, "Matematik");
    EXPECT_EQ(s[1].ad, "Fen");
    // "007" keeps its zeros as text; "3.50" is the number 3.5.
    EXPECT_EQ(s[0].satirlar, QList<QStringList>({{"1", "007", "3.5", "A"}, {"", "x", "", ""}}));
    EXPECT_EQ(s[1].satirlar, QList<QStringList>({{"Soru"}}));
    const QString xml = QString::fromUtf8(zipGirdi(*bayt, "xl/worksheets/sheet1.xml"));
    // Looks at the stored XML, since the reader returns text for both: 1 must be a plain number
    // cell, and "007" a shared string. The match is exact, so a style attribute on A1 would break
    // it.
    EXPECT_TRUE(xml.contains("<c r=\"A1\"><v>1</v></c>"));
    EXPECT_TRUE(xml.contains("<c r=\"B1\" t=\"s\">"));
}

TEST(ExcelOkuyucu, CokSayfaliKitabinSutunlariMetinlereGore)
{
    // The long capital text has 74 letters and blanks, more than the 60-unit column bound can hold
    // on one line, so it shows whole only if it wraps in a taller row.
    const ExcelSayfalar girdi{{"Matematik", {{"Soru", QString::fromUtf8("Cevap anahtarı ve açıklaması"), "A"},
                                             {"1", "B", ""},
                                             {"2", QString::fromUtf8("İPTAL EDİLDİ: SORU KİTAPÇIKTA İKİ KEZ BASILDIĞI İÇİN HERKESE DOĞRU SAYILDI"), "C"}}},
                              {"Fen", {{"Soru"}}}};
    const auto bayt = ExcelOkuyucu::kaydetCokluSayfali(girdi).value();
    const auto s = ExcelOkuyucu::oku(bayt, 0).sayfalar.value();
    for (int i = 0; i < 2; ++i) {
        // The sheet helpers count from 1 and the list from 0. Each column read must have a width
        // set: three in the first sheet, one in the second.
        EXPECT_EQ(xlsxSutunGenislikleri(bayt, i + 1).size(), s[i].satirlar[0].size()) << i;
        // Joined into one string so that a failure prints the texts that are cut.
        EXPECT_EQ(xlsxKesilenMetinler(bayt, i + 1).join(QLatin1Char('\n')).toStdString(), "") << i;
    }
}

TEST(ExcelOkuyucu, BosHaritaTekBosSayfa)
{
    // A workbook must have at least one sheet, so an empty list is written as one blank sheet
    // instead of failing.
    const auto bayt = ExcelOkuyucu::kaydetCokluSayfali({});
    ASSERT_TRUE(bayt.has_value());
    const auto s = ExcelOkuyucu::oku(*bayt, 0).sayfalar.value();
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].satirlar.isEmpty());
}

// A merged range reads as the sheet shows it: its value in every cell of the range that is read,
// the range itself named beside the rows. A list saved by LibreOffice (see
// fixtures/olustur_libreoffice_birlesik.sh) holds its class once, in B2 of B2:B9.
TEST(ExcelOkuyucu, BirlesikAralikHerHucresindeOkunur)
{
    // Starting at 1 skips the heading, so the eight rows are the sheet's rows 2 to 9, exactly the
    // merged range.
    const auto lo = ExcelOkuyucu::oku(fixture("libreoffice_sinif_birlesik.xlsx"), 1);
    ASSERT_TRUE(lo.sayfalar) << lo.hata.toStdString();
    const ExcelSayfa& s = lo.sayfalar->first();
    ASSERT_EQ(s.satirlar.size(), 8);
    for (const QStringList& r : s.satirlar)
        EXPECT_EQ(r[1], QStringLiteral("9-A")) << r.join(',').toStdString();
    ASSERT_EQ(s.birlesimler.size(), 1);
    // Positions count from 0 and from the top of the sheet, not from the first row read: B is 1,
    // and rows 2 and 9 are 1 and 8, although row 9 is at index 7 in satirlar.
    EXPECT_EQ(s.birlesimler[0], (ExcelBirlesim{1, 1, 8, 1}));
    EXPECT_EQ(s.birlesimler[0].ad(), QStringLiteral("B2:B9"));

    const QByteArray metinler =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>Başlık</t></si><si><t>9-B</t></si></sst>";
    // Across columns in the title row, down past the last row with a value, written end first.
    const QByteArray bayt = kitap(
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>1</v></c><c r=\"D2\"><v>7</v></c></row>"
        "<row r=\"3\"><c r=\"D3\"><v>8</v></c></row></sheetData>"
        "<mergeCells count=\"3\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"B40:B2\"/><mergeCell ref=\"F5:G6\"/></mergeCells></worksheet>",
        metinler);
    // Merges fill cells but do not enlarge the grid, which the cells set at three rows by four
    // columns. A1:C1 repeats the title twice, B40:B2 is turned round and fills B2 and B3 only, and
    // F5:G6 lies wholly outside.
    const auto r = oku(bayt);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], QStringList({"Başlık", "Başlık", "Başlık", ""}));
    EXPECT_EQ(r[1], QStringList({"", "9-B", "", "7"}));
    EXPECT_EQ(r[2], QStringList({"", "9-B", "", "8"}));
    // From the second row on, a range above the rows read fills nothing.
    const auto ikinci = oku(bayt, 1);
    ASSERT_EQ(ikinci.size(), 2);
    // Index 0 is now the sheet's row 2; the title merged over A1:C1 must not slip down into it.
    EXPECT_EQ(ikinci[0][0], QString());
    // The ranges are listed whole whatever the start row, including the one above it and the one
    // outside the grid.
    EXPECT_EQ(ExcelOkuyucu::oku(bayt, 1).sayfalar->first().birlesimler.size(), 3);

    // Hostile ranges: no cell reference, or a thousand overlapping ranges over a wide grid.
    QByteArray ortusen;
    // One range names 2 rows by 16,384 columns, 32,768 cells; a thousand of them name 32,768,000,
    // while the sheet itself holds two values.
    for (int i = 0; i < 1000; ++i)
        ortusen += "<mergeCell ref=\"A1:XFD2\"/>";
    using T = ExcelOkuyucu::HataTuru;
    const struct {
        const char* ad;
        QByteArray bayt;
        T tur;
    } durumlar[] = {
        {"no reference", kitap(sayfa("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData><mergeCells><mergeCell ref=\"B\"/></mergeCells><sheetData>")), T::bozuk},
        {"overlapping",
         kitap(sayfa("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row></sheetData><mergeCells>" +
                     ortusen + "</mergeCells><sheetData>")),
         T::cokBuyuk},
    };
    // "B" has a column but no row, so it is a damaged reference and gives bozuk; the overlapping
    // ranges are each valid, and only their total is refused.
    for (const auto& d : durumlar) {
        const auto s = ExcelOkuyucu::oku(d.bayt, 0);
        EXPECT_FALSE(s.sayfalar) << d.ad;
        EXPECT_EQ(s.tur, d.tur) << d.ad << ": " << s.hata.toStdString();
    }
}
