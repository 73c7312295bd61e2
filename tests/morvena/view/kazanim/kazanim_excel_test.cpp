/*
 * Takes learning outcomes and their groups out to a spreadsheet and back in through the list
 * controller. A test stores records directly, then either exports with disaAktar and reads the
 * workbook back, or hands the picker a workbook and runs iceAktar. What the import did is judged
 * from the database through durumu and the record counts, and in places from the controller's own
 * list. The picker's answer has to be set before the import starts, and a test that imports
 * different rows must write the workbook again. The counter esitleme is compared before and after
 * to tell whether an import counted as a change.
 */
#include "kazanim_sinav_test_ortami.h"

#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "morvena/view/kazanim/kazanim_excel.h"
#include "morvena/view/kazanim/kazanim_liste_controller.h"

#include "dokuman_test_arac.h"

namespace {

class KazanimExcelTest : public KazanimSinavTestOrtami {
protected:
    // The list's export, its one file read back.
    ExcelSayfalar disaAktar(KazanimListeController& c, bool bosSablon)
    {
        const QList<DosyaData> d = dosyaListesiyle(c.exceleAktar(bosSablon));
        EXPECT_EQ(d.size(), 1);
        // EXPECT_EQ does not stop the function, so an empty list would be indexed below. The empty
        // result makes the callers' ASSERT on one sheet end the test instead.
        if (d.isEmpty())
            return {};
        EXPECT_EQ(d[0].ad.value_or(QString()), Dil::inst().kazanimlar());
        EXPECT_EQ(d[0].uzanti.value_or(QString()), QStringLiteral("xlsx"));
        const ExcelSayfalar s = oku(d[0]);
        // Sheets are numbered from 1 for the helper, hence i + 1. The texts it returns are joined
        // into one string so that a failure prints them together.
        for (qsizetype i = 0; i < s.size(); ++i)
            EXPECT_EQ(xlsxKesilenMetinler(d[0].bytes.value_or(QByteArray()), int(i) + 1).join(QLatin1Char('\n')).toStdString(), "")
                << "every outcome shows whole";
        return s;
    }
    void iceAktar(KazanimListeController& c)
    {
        // The import task is run to its end first, so the wait on durum starts after the rows were
        // handled.
        auto t = c.exceldenAl();
        QCoro::waitFor(t);
        bekle(durum.get());
    }
    // Text -> group name ("" without group), as stored.
    std::map<QString, QString> durumu()
    {
        // Group names are collected first, so an outcome needs just one lookup. An outcome whose
        // group no longer exists gets an empty name from operator[], the same as one without a
        // group. The result is keyed by text, so two outcomes with equal text would fall into one
        // entry; tests about duplicates therefore count the records too.
        std::map<int64_t, QString> gruplar;
        for (const auto& g : vt().kazanimGrup().listele())
            gruplar[g.a] = g.c;
        std::map<QString, QString> m;
        for (const auto& k : vt().kazanim().listele())
            m[k.c] = k.d == 0 ? QString() : gruplar[k.d];
        return m;
    }
    // Builds a row with exactly as many cells as are given, so a short row such as {"6"} stays
    // short. The literals are decoded as UTF-8 to keep the Turkish and Arabic characters.
    static QStringList satir(std::initializer_list<const char*> l)
    {
        QStringList s;
        for (const char* h : l)
            s << QString::fromUtf8(h);
        return s;
    }
};

// One template goes through three imports: untouched, with one row filled, and the same again. The
// untouched one must leave both tables empty although its rows carry numbers.
TEST_F(KazanimExcelTest, TemplateHasAThousandNumberedRowsAndImportsNothingUntouched)
{
    auto c = liste<KazanimListeController>();
    const ExcelSayfalar s = disaAktar(*c, true);
    ASSERT_EQ(s.size(), 1);
    // The header row, then 1 to 1000 with empty cells.
    ASSERT_EQ(s[0].satirlar.size(), 1 + KazanimExcel::kSablonSatir);
    EXPECT_EQ(s[0].satirlar[0], (QStringList{dil().no(), Dil::inst().kazanim(), Dil::inst().kazanimGrup()}));
    EXPECT_EQ(s[0].satirlar[1], (QStringList{QStringLiteral("1"), QString(), QString()}));
    // The header sits at index 0, so a row's index equals its number: 1 + 1000 rows end at index
    // 1000.
    EXPECT_EQ(s[0].satirlar.last()[0], QStringLiteral("1000"));
    EXPECT_FALSE(c->mesgul());

    // The imported workbook is written anew from the rows read back, not from the exported bytes.
    // The copy is changeable, which the filled row below needs.
    ExcelSayfalar dolu = s;
    secilir(dolu);
    const int once = esitleme;
    iceAktar(*c);
    EXPECT_EQ(vt().kazanim().kayitSayisi(), 0);
    EXPECT_EQ(vt().kazanimGrup().kayitSayisi(), 0);
    // A thousand numbered rows without a text are no change, so the counter must not move.
    EXPECT_EQ(esitleme, once);

    // Row 5 with a text and a new group makes both.
    dolu[0].satirlar[5] = satir({"5", "Kesirleri sıralar", "Sayılar"});
    // Writes over the earlier file of the same name; without this the import would read the
    // untouched rows again.
    secilir(dolu);
    iceAktar(*c);
    EXPECT_EQ(durumu(), (std::map<QString, QString>{{QStringLiteral("Kesirleri sıralar"), QStringLiteral("Sayılar")}}));
    EXPECT_GT(esitleme, once);
    // Reads the controller's list rather than the database, so the import must also have refreshed
    // what the list shows.
    EXPECT_EQ(adlar(*c), QStringList{QStringLiteral("Kesirleri sıralar")});
    EXPECT_EQ(c->altBaslik(*c->liste()[0]), QStringLiteral("Sayılar"));

    // The same file again adds nothing.
    secilir(dolu);
    iceAktar(*c);
    // The counts matter here, because durumu would hide a second outcome with the same text.
    EXPECT_EQ(vt().kazanim().kayitSayisi(), 1);
    EXPECT_EQ(vt().kazanimGrup().kayitSayisi(), 1);
}

// The second pass exports data that has already been through one import, so a change made by the
// first pass would show in either comparison with once.
TEST_F(KazanimExcelTest, AnExportReimportedChangesNothingInAnyDigitStyle)
{
    const KazanimGrupEntity a = grupEkle(QStringLiteral("Geometri"));
    kazanimEkle(QStringLiteral("Açıları ölçer"), a.a);
    kazanimEkle(QStringLiteral("Toplar"));
    kazanimEkle(QStringLiteral("Böler"), a.a + 12345);  // its group is gone
    // Böler reads as having no group here, since durumu gives an empty name for a group id it does
    // not find.
    const auto once = durumu();
    for (const bool arapca : {false, true}) {
        SCOPED_TRACE(arapca);
        // The number writer is shared by the whole program, so it is set before the export writes
        // its numbers and emptied again in the fixture's TearDown.
        if (arapca)
            DilBase::setSayiYazici([](qint64 n) { return GenelAyar::inst().rakamlariDileGoreCevir(QStringLiteral("ar"), QString::number(n)); });
        auto c = liste<KazanimListeController>();
        const ExcelSayfalar s = disaAktar(*c, false);
        ASSERT_EQ(s.size(), 1);
        // One header row and the three outcomes.
        ASSERT_EQ(s[0].satirlar.size(), 4);
        // Table order, numbered; no group is an empty cell.
        EXPECT_EQ(s[0].satirlar[1][1], QStringLiteral("Açıları ölçer"));
        EXPECT_EQ(s[0].satirlar[1][2], QStringLiteral("Geometri"));
        EXPECT_EQ(s[0].satirlar[2][2], QString());
        EXPECT_EQ(s[0].satirlar[3][2], QString());
        // The number cell equals the Latin "3" in the first pass and must differ in the second,
        // which shows that the Arabic digits really reached the sheet.
        EXPECT_EQ(s[0].satirlar[3][0] == QStringLiteral("3"), !arapca);
        secilir(s);
        iceAktar(*c);
        EXPECT_EQ(durumu(), once);
        // The two empty group cells must not create a group with an empty name.
        EXPECT_EQ(vt().kazanimGrup().kayitSayisi(), 1);
    }
}

// Ministry outcomes run from 80 to 350 characters: each shows whole beside its group, wrapped in
// its row, and comes back from the file as it was.
TEST_F(KazanimExcelTest, LongOutcomesShowWholeBesideTheirGroup)
{
    const KazanimGrupEntity g = grupEkle(QString::fromUtf8("Sayılar ve İşlemler"));
    const QStringList metinler = {
        QString::fromUtf8("T.8.3.4. Metindeki söz sanatlarını tespit eder ve bunların işlevlerini açıklar."),
        QString::fromUtf8("F.8.1.1.1. Güneş, Dünya ve Ay'ın hareketlerine bağlı olarak mevsimlerin oluşumunu açıklar ve "
                          "bu hareketlerin günlük yaşama etkilerini örneklerle tartışır."),
        QString::fromUtf8("M.8.1.1.2. Verilen bir doğal sayının pozitif tam sayı çarpanlarını bulur; pozitif tam sayıların "
                          "pozitif tam sayı çarpanlarını üslü ifadelerin çarpımı şeklinde yazar; iki doğal sayının en "
                          "büyük ortak bölenini ve en küçük ortak katını hesaplar, ilgili problemleri çözer ve çözüm "
                          "yolunu arkadaşlarına açıklarken farklı stratejileri karşılaştırarak en uygun olanını seçer."),
    };
    for (const QString& m : metinler)
        kazanimEkle(m, g.a);
    // A short outcome stands among the long ones, so rows that need wrapping and one that does not
    // share a sheet.
    kazanimEkle(QStringLiteral("Toplar"), g.a);
    auto c = liste<KazanimListeController>();
    // disaAktar measures every text of the sheet against its column and row.
    const ExcelSayfalar s = disaAktar(*c, false);
    ASSERT_EQ(s.size(), 1);
    ASSERT_EQ(s[0].satirlar.size(), 5);
    // The header shifts the rows by one: metinler[0] is expected in row 1, metinler[2] in row 3.
    for (int i = 0; i < metinler.size(); ++i) {
        EXPECT_EQ(s[0].satirlar[i + 1][1], metinler[i]);
        EXPECT_EQ(s[0].satirlar[i + 1][2], g.c);
    }
}

TEST_F(KazanimExcelTest, RowsFindGroupsAndOutcomesByTrimmedTextAndMoveThem)
{
    const KazanimGrupEntity a = grupEkle(QStringLiteral("A"));
    const KazanimGrupEntity b = grupEkle(QStringLiteral("B"));
    kazanimEkle(QStringLiteral("Taşınan"), a.a);
    kazanimEkle(QStringLiteral("Kalan"), a.a);
    kazanimEkle(QStringLiteral("Boşluklu"));
    auto c = liste<KazanimListeController>();
    // Each length is one character above what the editors let a user type, 255 for an outcome and
    // 100 for a group.
    const QString uzun(256, QLatin1Char('u'));
    const QString uzunGrup(101, QLatin1Char('g'));
    // Two sheets, each with its own header row, must both be read. The byte arrays behind
    // constData live until this whole statement ends, and satir has copied them into strings by
    // then.
    secilir({{QStringLiteral("S1"),
              {satir({"baslik"}),
               satir({"1", "Taşınan", "B"}),           // moves from A to B
               satir({"2", "Kalan", ""}),              // names no group: stays in A
               satir({"3", "Boşluklu ", " B "}),       // trailing blanks find the stored ones
               satir({"4", "Yeni", ""}),               // added without group
               satir({"x", "Sayı değil", "B"}),        // no number
               satir({"0", "Sıfır", ""}),              // below 1
               satir({"2.5", "Kesirli", ""}),          // not whole
               satir({"6"}),                           // one cell
               satir({"7", uzun.toUtf8().constData(), ""}),                     // beyond the editor's limit
               satir({"8", "Uzun gruplu", uzunGrup.toUtf8().constData()}),      // likewise
               satir({"9", "", "Boş metinli grup"})}}, // makes the group only
             {QStringLiteral("S2"), {satir({"baslik"}), satir({"١٠", "Arapça rakamlı", "C"})}}});
    iceAktar(*c);
    // Three stored outcomes and four new ones make seven. The whole map is compared, so a skipped
    // row that was stored after all, such as "Sıfır" or "Kesirli", would fail the test as well.
    const std::map<QString, QString> beklenen{{QStringLiteral("Taşınan"), QStringLiteral("B")},
                                              {QStringLiteral("Kalan"), QStringLiteral("A")},
                                              {QStringLiteral("Boşluklu"), QStringLiteral("B")},
                                              {QStringLiteral("Yeni"), QString()},
                                              {uzun, QString()},
                                              {QStringLiteral("Uzun gruplu"), uzunGrup},
                                              {QStringLiteral("Arapça rakamlı"), QStringLiteral("C")}};
    EXPECT_EQ(durumu(), beklenen);
    QStringList gruplar;
    for (const auto& g : vt().kazanimGrup().listele())
        gruplar << g.c;
    // Sorted so that the order in which the import creates groups does not matter. A and B were
    // there before; the other three come from the rows.
    gruplar.sort();
    EXPECT_EQ(gruplar, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Boş metinli grup"),
                                    QStringLiteral("C"), uzunGrup}));
    // Group B is needed as a stored record that the rows find by name; its id is not used.
    Q_UNUSED(b);
}

TEST_F(KazanimExcelTest, EveryOutcomeOfASheetIsStoredWholeUnderItsGroupWhateverItsLength)
{
    // The editors' typing limits are 255 and 100 characters; the import sets none.
    const QString uzunGrup = QStringLiteral("Ölçme ve değerlendirme ") + QString(127, QChar(u'ş'));
    // The prefix has 23 characters, and 23 + 127 gives 150.
    ASSERT_EQ(uzunGrup.size(), 150);
    const QStringList gruplar{QStringLiteral("Sayılar"), uzunGrup, QStringLiteral("Geometri"), QString()};
    ExcelSayfa sayfa{QStringLiteral("S"), {satir({"baslik"})}};
    std::map<QString, QString> beklenen;
    for (int i = 1; i <= 20; ++i) {
        QString metin = QStringLiteral("Kazanım %1").arg(i);
        // Fills the text to exactly 400 characters. For i = 3 "Kazanım 3" has 9, the separator 2,
        // and 400 - 9 - 2 = 389 are added.
        if (i == 3 || i == 11 || i == 20)
            metin += QStringLiteral(": ") + QString(400 - metin.size() - 2, QChar(u'ğ'));
        // The four entries take turns: row 1 gets the long group, row 2 Geometri, row 3 none and
        // row 4 Sayılar.
        const QString grup = gruplar[i % gruplar.size()];
        sayfa.satirlar << QStringList{QString::number(i), metin, grup};
        beklenen[metin] = grup;
    }
    secilir({sayfa});
    auto c = liste<KazanimListeController>();
    iceAktar(*c);
    EXPECT_EQ(vt().kazanim().kayitSayisi(), 20);
    EXPECT_EQ(durumu(), beklenen);
    // Rows 3, 11 and 20 were filled to 400 characters, so three texts of that length must be
    // stored.
    int uzunlar = 0;
    for (const auto& [metin, grup] : durumu())
        uzunlar += metin.size() == 400;
    EXPECT_EQ(uzunlar, 3);
    // Four names were used, but the empty one creates no group.
    EXPECT_EQ(vt().kazanimGrup().kayitSayisi(), 3);
    EXPECT_EQ(adlar(*c).size(), 20);
    EXPECT_FALSE(c->mesgul());
    EXPECT_TRUE(kuyruk.isEmpty());
}

TEST_F(KazanimExcelTest, ARowWhoseWriteFailsIsSkippedAndTheOthersStay)
{
    kazanimEkle(QStringLiteral("Var"));
    auto c = liste<KazanimListeController>();
    // Updates of outcomes fail; inserts go on.
    const KazanimGrupEntity g = grupEkle(QStringLiteral("G"));
    // Set after the records are prepared. Var exists without a group, so its row needs an update
    // and fails, while Yeni needs an insert and succeeds.
    yazmaHatasi("e", "UPDATE");
    secilir({{QStringLiteral("S"), {satir({"b"}), satir({"1", "Var", "G"}), satir({"2", "Yeni", "G"})}}});
    iceAktar(*c);
    const auto m = durumu();
    // at() throws for an absent text, where operator[] would quietly add an empty entry and let
    // this check pass.
    EXPECT_EQ(m.at(QStringLiteral("Var")), QString());
    EXPECT_EQ(m.at(QStringLiteral("Yeni")), QStringLiteral("G"));
    Q_UNUSED(g);
}

TEST_F(KazanimExcelTest, AFileThatIsNoWorkbookChangesNothing)
{
    kazanimEkle(QStringLiteral("Var"));
    auto c = liste<KazanimListeController>();
    // The bytes begin like a zip archive, the container of xlsx, but no archive follows, so the
    // first bytes alone do not give the file away. The space after \x04 also ends the hex escape.
    secilirBayt(QByteArray("PK\x03\x04 not a workbook"));
    iceAktar(*c);
    EXPECT_EQ(vt().kazanim().kayitSayisi(), 1);
    // A failed import must release the busy state and still leave something in kuyruk, which stays
    // empty after the successful import of twenty rows.
    EXPECT_FALSE(c->mesgul());
    EXPECT_FALSE(kuyruk.isEmpty());
}

TEST_F(KazanimExcelTest, TheMenuHoldsTheSpreadsheetSubMenuLast)
{
    auto c = liste<KazanimListeController>();
    const auto m = c->menuGirdileri();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[2].metin, Dil::inst().kazanimGruplar());
    // Just the beginning is compared, so the entry may carry more text after its label.
    EXPECT_TRUE(m[3].metin.startsWith(dil().itemIslemleri(dil().excel())));
    ASSERT_EQ(m[3].altGirdiler.size(), 3u);
    EXPECT_EQ(m[3].altGirdiler[0].metin, dil().exceleAktar());
    EXPECT_EQ(m[3].altGirdiler[1].metin, dil().bosSablon());
    EXPECT_EQ(m[3].altGirdiler[2].metin, dil().exceldenAl());
}

}
