/*
 * Checks how student lists travel to and from Excel workbooks: number parsing, the exported and
 * template workbooks, and the import with its questions, refusals and rollback. The import tests
 * store a school and students, build a controller with liste(), hand bytes to the faked file
 * picker through secilir(), queue the dialog answers, and then run the import coroutine to its
 * end. Answers must be queued before the coroutine starts, in the order the questions appear.
 * Results are judged from the database, the recorded dialog messages and the warnings. A few tests
 * bypass the controller and call OgrenciExcel::oku on bytes directly, to look at the parsed and
 * skipped rows.
 */
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/kanal_adlari.h"
#include "morvena/view/okul/okul_edit_ekran.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/view/ogrenci/ogrenci_excel.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"
#include "morvena/view/ogrenci/ogrenci_liste_ekran.h"

#include "okul_test_ortami.h"

#include "destek/dialog_tuslari.h"

#include "../../../arayuz/io/dokuman/dokuman_test_arac.h"

#include "destek/kosul_bekle.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace {

using Json = nlohmann::ordered_json;

// Fixture holding the helpers that the import and export tests share. The database, screen,
// dialogs and platform channel come from the base class; this class adds the list state the
// controller is attached to, and builders for students, nets and workbooks.
class OgrenciExcelTest : public OkulTestOrtami {
protected:
    // Builds a controller ready for use. The list state is bound to its key before baslat and
    // hazirla run, and the wait afterwards lets the loading settle, so tests start from a filled
    // list. With deneme true the argument carries the trial flag, which brings in the five extra
    // net columns; otherwise an empty std::any is passed.
    std::unique_ptr<OgrenciListeController> liste(bool deneme = false)
    {
        auto c = std::make_unique<OgrenciListeController>();
        // Replaces the state of any earlier controller, so a test that needs several controllers
        // lets each one go out of scope before calling liste() again.
        durum = std::make_unique<AnimasyonluListeState>();
        c->listeAnahtari.bagla(durum.get());
        c->baslat(deneme ? std::any(OgrenciListeControllerArgument{std::nullopt, true}) : std::any());
        c->hazirla();
        bekle(durum.get(), 40);
        return c;
    }
    // Runs a controller coroutine to completion and then gives the list time to settle. It uses
    // durum, so liste() has to be called first. Code that must act while the coroutine is still
    // pending cannot use this helper, because it returns only when the task is finished.
    void calistir(QCoro::Task<void>&& t)
    {
        QCoro::waitFor(t);
        bekle(durum.get(), 30);
    }
    // Inserts straight into the database, bypassing the import, and returns the record after the
    // insert so that a test can attach nets to it or check later that an import kept the same
    // student. A failed insert is reported, but the test goes on.
    OgrenciEntity ogrenci(int64_t okul, int64_t numara, const QString& ad, std::optional<QString> sinif,
                          std::optional<QString> email = std::nullopt)
    {
        OgrenciEntity o;
        o.c = okul;
        o.e = numara;
        o.d = ad;
        o.f = std::move(sinif);
        o.l = std::move(email);
        EXPECT_TRUE(vt().ogrenci().ekle(o));
        return o;
    }
    // The values are positional and do not follow the sheet's column order: the third and fourth
    // arguments appear in the workbook the other way round.
    TytNetEntity net(int64_t ogrenci, double d, double e, double f, double g, double h)
    {
        TytNetEntity n;
        n.c = ogrenci;
        n.d = d;
        n.e = e;
        n.f = f;
        n.g = g;
        n.h = h;
        EXPECT_TRUE(vt().tytNet().ekle(n));
        return n;
    }
    // The picker answers with these files, written into the test folder.
    void secilir(const QList<std::pair<QString, QByteArray>>& dosyalar)
    {
        Json yollar = Json::array();
        for (const auto& [ad, bayt] : dosyalar) {
            const QString yol = QDir(klasor.path()).filePath(ad);
            // The file object lives for one iteration, so its destructor flushes and closes the
            // file before the import opens it. WriteOnly truncates, which lets a test pick the
            // same file name twice with new content.
            QFile f(yol);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bayt);
            yollar.push_back(yol.toStdString());
        }
        // Both the permission check and the permission request answer that access is granted, so
        // the import goes on to the picker.
        for (const char* m : {"kontrol", "iste"})
            kanal->cevapla(KanalAdlari::izinler, m, [](const Json&) { return Json{{"durum", "verildi"}}; });
        // The list of paths is captured by value because the channel calls this handler later,
        // when the local variable is gone.
        kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [yollar](const Json&) { return yollar; });
    }
    // A workbook of sheets of rows as given; row 1 is the empty header line our writer puts first.
    static QByteArray kitap(const QList<QList<QStringList>>& sayfalar)
    {
        ExcelSayfalar s;
        int i = 0;
        for (const auto& satirlar : sayfalar) {
            // Each sheet starts with a row holding one empty cell, so a header passed as the first
            // row lands in sheet row 2 and the first student in row 3. Tests that need the header
            // in row 1 call kaydetCokluSayfali themselves.
            QList<QStringList> r{{QString()}};
            r << satirlar;
            s << ExcelSayfa{QStringLiteral("S%1").arg(++i), r};
        }
        // A failed save gives an empty byte array instead of stopping the test here.
        return ExcelOkuyucu::kaydetCokluSayfali(s).value_or(QByteArray());
    }
    // The eight titles in template order, taken from the language catalogue. They serve both as
    // the header of built sheets and as the expected header of exported ones, so a change to the
    // column order must be made here and in satir() together.
    static QStringList baslik()
    {
        const Dil& u = Dil::inst();
        return {dil().sira(), u.sinif(), dil().ogrenciKimligi(), dil().adSoyad(), u.anneTelefon(),
                u.babaTelefon(), u.ogrenciTelefon(), dil().email()};
    }
    // One student row in the order of baslik(): sequence, class, number, name, three blank phone
    // cells and the e-mail. Extra cells follow from index 8, where the trial columns begin. The
    // sequence cell is "1" in every row, so tests built on this helper also show that the import
    // does not need it to be unique.
    static QStringList satir(const QString& sinif, const QString& no, const QString& ad, const QString& email = {},
                             const QStringList& ek = {})
    {
        QStringList s{QStringLiteral("1"), sinif, no, ad, QString(), QString(), QString(), email};
        return s << ek;
    }
    // Everything the import may touch, to compare before and after.
    static std::string durumYaz()
    {
        // Students and nets are dumped as JSON into one string, so a single comparison catches an
        // added, removed or altered record. A change in the order of listing would show up as a
        // difference too.
        std::string s;
        for (const OgrenciEntity& o : vt().ogrenci().listele(false))
            s += o.toJson().dump() + "\n";
        for (const TytNetEntity& n : vt().tytNet().listele(false))
            s += n.toJson().dump() + "\n";
        return s;
    }
    // Keyed by name, so two students with the same name would collapse into one entry; tests that
    // check the map's size use distinct names.
    static std::map<QString, OgrenciEntity> adlaOgrenciler()
    {
        std::map<QString, OgrenciEntity> m;
        // std::move is only a cast, so the name is still intact when it is read as the key; the
        // record's contents leave it in the assignment that follows.
        for (OgrenciEntity& o : vt().ogrenci().listele(false))
            m[o.d] = std::move(o);
        return m;
    }
    // One import from the picked files into the only (or the selected) school.
    void iceAl(OgrenciListeController& c)
    {
        // Just one answer is queued. A test whose import asks more, about deletion, numbers or
        // skipped rows, queues its own answers and calls exceldenAl directly.
        dialog().kabulEt();  // "pick the application's template"
        calistir(c.exceldenAl());
    }
    // Reads an exported workbook back. Callers find the header at index 0 and the first student at
    // index 1, which are rows 2 and 3 of the sheet. A reading failure is reported with the
    // reader's message and yields no sheets, so the size check in the caller then stops the test.
    static ExcelSayfalar okunan(const DosyaData& d)
    {
        const auto s = ExcelOkuyucu::oku(d.bytes.value_or(QByteArray()), 1);
        EXPECT_TRUE(s.sayfalar) << s.hata.toStdString();
        return s.sayfalar.value_or(ExcelSayfalar{});
    }

    // Owned by the fixture, so it outlives the controllers, which are locals of the test bodies.
    std::unique_ptr<AnimasyonluListeState> durum;
};

// --- numbers read back ---

TEST(OgrenciExcelSayi, DigitsOfEveryScriptAndBothSeparators)
{
    // A value must be plain digits with at most one separator that has digits after it. Arabic,
    // Persian and Tamil digits count like Latin ones, and "٫" separates decimals as the comma and
    // the point do. Blank text gives no value instead of zero, which lets the import tell a
    // missing number from a typed 0. The fractions used are exact in binary, so plain equality is
    // enough.
    struct Durum {
        QString yazi;
        std::optional<double> beklenen;
    } const durumlar[] = {
        {"12", 12}, {" 7 ", 7}, {"3,5", 3.5}, {"3.25", 3.25}, {"-2", -2}, {"0042", 42},
        {QString::fromUtf8("١٢"), 12}, {QString::fromUtf8("۳٫۵"), 3.5}, {QString::fromUtf8("௧௦"), 10},
        {"", std::nullopt}, {"1.2.3", std::nullopt}, {"abc", std::nullopt}, {"1e5", std::nullopt},
        {".", std::nullopt}, {"5.", std::nullopt},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazi.toStdString());
        EXPECT_EQ(ExcelHelper::sayiDil(d.yazi), d.beklenen);
    }
}

// --- export and template ---

TEST_F(OgrenciExcelTest, ExportGivesAWorkbookPerSchoolWithSheetsPerClass)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    const OkulEntity bor = okulEkle(QStringLiteral("Bor"));
    // Cem with number 30 is stored before Ece with 12, so the expected order Ece, Cem can come
    // only from sorting by number, not from the order of insertion.
    ogrenci(ada.a, 30, QStringLiteral("Cem"), QStringLiteral("10-A"));
    ogrenci(ada.a, 12, QStringLiteral("Ece"), QStringLiteral("10-A"), QStringLiteral("ece@ornek.com"));
    // The next three class names are awkward as sheet names: Excel does not allow a slash in one,
    // and it treats "9-a" and "9-A" as the same name because it ignores case. With 10-A and the
    // student without a class, Ada has five groups and therefore five sheets.
    ogrenci(ada.a, 5, QStringLiteral("Ali"), QStringLiteral("9/A"));
    ogrenci(ada.a, 6, QStringLiteral("Nur"), QStringLiteral("9-a"));
    ogrenci(ada.a, 7, QStringLiteral("Efe"), QStringLiteral("9-A"));
    ogrenci(ada.a, 0, QStringLiteral("Can"), std::nullopt);
    auto c = liste();
    const OgrenciExcel e = c->ogrenciExcel(true);
    const QList<DosyaData> dosyalar = QCoro::waitFor(e.workbooklar());
    ASSERT_EQ(dosyalar.size(), 2);
    EXPECT_EQ(dosyalar[0].ad, QStringLiteral("Ada"));
    EXPECT_EQ(dosyalar[0].uzanti, QStringLiteral("xlsx"));
    EXPECT_EQ(dosyalar[1].ad, QStringLiteral("Bor"));

    const ExcelSayfalar s = okunan(dosyalar[0]);
    std::map<QString, QStringList> siniflar;  // class in B -> names in row order
    QStringList adlar;
    for (const ExcelSayfa& sayfa : s) {
        adlar << sayfa.ad;
        ASSERT_FALSE(sayfa.satirlar.isEmpty());
        EXPECT_EQ(sayfa.satirlar[0], baslik());
        for (qsizetype i = 1; i < sayfa.satirlar.size(); ++i) {
            EXPECT_EQ(sayfa.satirlar[i].size(), 8);
            // The sequence in column A starts again at 1 on each sheet; index 0 is the header, so
            // the row index equals the expected number.
            EXPECT_EQ(sayfa.satirlar[i][0], QString::number(i));
            siniflar[sayfa.satirlar[i][1]] << sayfa.satirlar[i][3];
        }
    }
    // Sheet names are valid and distinct; the classes stay whole in column B.
    EXPECT_EQ(adlar.size(), 5);
    EXPECT_EQ(QSet<QString>(adlar.begin(), adlar.end()).size(), 5);
    for (const QString& a : adlar)
        EXPECT_FALSE(a.contains('/'));
    EXPECT_EQ(siniflar["10-A"], (QStringList{"Ece", "Cem"}));
    EXPECT_EQ(siniflar["9/A"], QStringList{"Ali"});
    EXPECT_EQ(siniflar["9-a"], QStringList{"Nur"});
    EXPECT_EQ(siniflar["9-A"], QStringList{"Efe"});
    EXPECT_EQ(siniflar[""], QStringList{"Can"});
    // Natural order: the 9 classes before 10-A; 10-A by number.
    EXPECT_GT(adlar.indexOf("10-A"), adlar.indexOf("9-A"));
    EXPECT_GT(adlar.indexOf("10-A"), adlar.indexOf("9-a"));
    for (const ExcelSayfa& sayfa : s)
        if (sayfa.ad == QStringLiteral("10-A")) {
            EXPECT_EQ(sayfa.satirlar[1], (QStringList{"1", "10-A", "12", "Ece", "", "", "", "ece@ornek.com"}));
        }
    // Every name, number and address shows whole.
    for (qsizetype i = 0; i < s.size(); ++i)
        EXPECT_EQ(xlsxKesilenMetinler(*dosyalar[0].bytes, int(i) + 1).join(QLatin1Char('\n')).toStdString(), "") << s[i].ad.toStdString();
    const QString xml = QString::fromUtf8(zipGirdi(*dosyalar[0].bytes, "xl/worksheets/sheet1.xml"));
    // C3 is the student number of the first student, below the blank row and the header. The
    // lookahead rejects a cell marked as a shared string, so the match shows that the number is
    // stored as a number and not as text, which a spreadsheet would sort and sum differently.
    const QRegularExpression sayiHucre(QStringLiteral("<c r=\"C3\"(?![^>]*t=\"s\")[^>]*><v>"));
    EXPECT_TRUE(sayiHucre.match(xml).hasMatch()) << xml.toStdString();

    // A school without students: one sheet with the header rows.
    const ExcelSayfalar bos = okunan(dosyalar[1]);
    ASSERT_EQ(bos.size(), 1);
    EXPECT_EQ(bos[0].ad, dil().sayfa() + "1");
    EXPECT_EQ(bos[0].satirlar, QList<QStringList>{baslik()});
}

// Follows trial data through a full round trip: export with nets, check the cells, then import the
// same bytes over the same students.
TEST_F(OgrenciExcelTest, TrialDefaultsExportHasTheNetColumnsAndReadsBackWhole)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    const OgrenciEntity ali = ogrenci(ada.a, 1, QStringLiteral("Ali"), QStringLiteral("9-A"));
    ogrenci(ada.a, 2, QStringLiteral("Can"), QStringLiteral("9-A"));
    net(ali.a, 81.5, 30.25, 12, 15.5, 9.75);
    auto c = liste(true);
    const QList<DosyaData> dosyalar = QCoro::waitFor(c->ogrenciExcel(true).workbooklar());
    ASSERT_EQ(dosyalar.size(), 1);
    const ExcelSayfalar s = okunan(dosyalar[0]);
    ASSERT_EQ(s.size(), 1);
    ASSERT_EQ(s[0].satirlar.size(), 3);
    // Eight template columns plus five for the trial results.
    EXPECT_EQ(s[0].satirlar[0].size(), 13);
    EXPECT_EQ(s[0].satirlar[0].mid(8), (QStringList{"Diploma Puanı", "TYT Türkçe Net", "TYT Sosyal Net",
                                                    "TYT Matematik Net", "TYT Fen Net"}));
    // The nets were passed as 81.5, 30.25, 12, 15.5, 9.75, but the sheet puts social studies
    // before mathematics, so 15.5 comes before 12. The assertions after the import check that the
    // values go back to their own fields and are not swapped.
    EXPECT_EQ(s[0].satirlar[1].mid(8), (QStringList{"81.5", "30.25", "15.5", "12", "9.75"}));
    // A student without a net record exports five empty cells, not zeros.
    EXPECT_EQ(s[0].satirlar[2].mid(8), QStringList(5));

    // Read back: the same nets for Ali, none asked about; Can's empty cells give zeros.
    const std::string once = durumYaz();
    secilir({{"Ada.xlsx", *dosyalar[0].bytes}});
    iceAl(*c);
    EXPECT_TRUE(uyarilar().isEmpty()) << uyarilar().join('|').toStdString();
    const auto m = adlaOgrenciler();
    EXPECT_EQ(m.at("Ali").a, ali.a);
    const auto aliNet = vt().tytNet().getirFromOgrenciUid(ali.a);
    ASSERT_TRUE(aliNet);
    EXPECT_DOUBLE_EQ(aliNet->d, 81.5);
    EXPECT_DOUBLE_EQ(aliNet->f, 12);
    EXPECT_DOUBLE_EQ(aliNet->g, 15.5);
    const auto canNet = vt().tytNet().getirFromOgrenciUid(m.at("Can").a);
    ASSERT_TRUE(canNet);
    EXPECT_DOUBLE_EQ(canNet->e, 0);
}

TEST_F(OgrenciExcelTest, TemplateIsOneSheetOfAThousandNumberedRows)
{
    okulEkle(QStringLiteral("Ada"));
    auto c = liste();
    dialog().kabulEt();  // the information
    calistir(c->exceleAktar(true));
    EXPECT_FALSE(c->mesgul());
    // The finished template is not returned; it opens in a new screen on top of the navigation,
    // and the test takes the workbook from the arguments of that screen's controller.
    EkranBase* ust = ekran->nav.mevcut();
    ASSERT_TRUE(ust);
    const auto* arg = ust->controller()->argumentAs<DosyaControllerArguments>();
    ASSERT_TRUE(arg);
    ASSERT_EQ(arg->dosyalar.size(), 1);
    EXPECT_EQ(arg->dosyalar[0].ad, dil().bosExcelSablonu());
    EXPECT_EQ(arg->baslik, dil().bosExcelSablonu());
    const ExcelSayfalar s = okunan(arg->dosyalar[0]);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].ad, dil().sayfa() + "1");
    // One header row and 1000 numbered rows, so the last row has index 1000 and carries the number
    // 1000.
    ASSERT_EQ(s[0].satirlar.size(), 1001);
    EXPECT_EQ(s[0].satirlar[1000], (QStringList{"1000", "", "", "", "", "", "", ""}));
    // An empty template imports nothing.
    secilir({{"sablon.xlsx", *arg->dosyalar[0].bytes}});
    iceAl(*c);
    // The 1000 rows hold nothing but their sequence number, and such rows do not count as
    // students.
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 0);
}

// --- import ---

TEST_F(OgrenciExcelTest, UnchangedExportKeepsEveryoneAndARemovedRowAsksOnce)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    OgrenciEntity ali;
    ali.c = ada.a;
    ali.e = 1;
    ali.d = QStringLiteral("Ali");
    ali.f = QStringLiteral("9-A");
    ali.g = QStringLiteral("5551112233");
    ali.l = QStringLiteral("ali@ornek.com");
    // This value and the photo have no column among the eight of the sheet. They survive the
    // import only if the stored record is updated, so replacing students by new records built from
    // the rows would fail here.
    ali.m = 77;
    ali.resim = QByteArray("foto");
    ASSERT_TRUE(vt().ogrenci().ekle(ali));
    const OgrenciEntity can = ogrenci(ada.a, 2, QStringLiteral("Can"), QStringLiteral("9-A"));
    auto c = liste();
    const QList<DosyaData> dosyalar = QCoro::waitFor(c->ogrenciExcel(true).workbooklar());
    ASSERT_EQ(dosyalar.size(), 1);
    secilir({{"Ada.xlsx", *dosyalar[0].bytes}});
    iceAl(*c);
    EXPECT_EQ(dialog().kalanCevap(), 0u);
    // Because each row matched a stored student, neither the deletion question nor the one about
    // missing numbers was asked.
    EXPECT_EQ(dialog().istekler().size(), 1u);  // only the first question
    auto m = adlaOgrenciler();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m["Ali"].a, ali.a);
    EXPECT_EQ(m["Ali"].resim, QByteArray("foto"));
    EXPECT_EQ(m["Ali"].m, 77);
    EXPECT_EQ(m["Ali"].g, QStringLiteral("5551112233"));
    EXPECT_EQ(m["Can"].a, can.a);
    EXPECT_TRUE(c->veriDegisti);

    // Can's row removed, the phone cell emptied, the e-mail emptied: asked once, `hayir` keeps him.
    secilir({{"Ada.xlsx", kitap({{baslik(), satir("9-A", "1", "Ali")}})}});
    // The first answer accepts the template question, the second presses the negative button of
    // the deletion question. Swapping them would end the import at the first question.
    dialog().kabulEt();
    dialog().olumsuzBas();
    calistir(c->exceldenAl());
    const auto& istek = dialog().istekler().back();
    EXPECT_EQ(istek.mesaj, Dil::inst().adetOgrenciYeniListedeYokSilinsinmi(1));
    m = adlaOgrenciler();
    EXPECT_EQ(m.size(), 2u);
    // Empty cells are not all treated alike: the emptied phone cell leaves the stored phone number
    // as it was, while the emptied e-mail cell clears the stored address.
    EXPECT_EQ(m["Ali"].g, QStringLiteral("5551112233"));
    EXPECT_FALSE(m["Ali"].l.value_or(QString()).size());

    // Answered `sil`: he goes.
    secilir({{"Ada.xlsx", kitap({{baslik(), satir("9-A", "1", "Ali")}})}});
    dialog().kabulEt();
    dialog().kabulEt();
    calistir(c->exceldenAl());
    m = adlaOgrenciler();
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(m.count("Can"), 0u);
}

// On the real dialogs, by keys: the question whether the students missing from the new list go
// opens on its "no", so the Return a keyboard user presses keeps them; Tab and Return deletes.
TEST_F(OgrenciExcelTest, ReturnOnTheDeleteQuestionKeepsTheStudents)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    ogrenci(ada.a, 1, QStringLiteral("Ali"), QStringLiteral("9-A"));
    ogrenci(ada.a, 2, QStringLiteral("Can"), QStringLiteral("9-A"));
    ogrenci(ada.a, 3, QStringLiteral("Ece"), QStringLiteral("9-A"));
    auto c = liste();
    // The active dialog server is static, so from here on the questions open as real dialogs
    // driven by key presses instead of the fixture's queued answers.
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());

    secilir({{"Ada.xlsx", kitap({{baslik(), satir("9-A", "1", "Ali")}})}});
    {
        // One list of keys per dialog, in the order they open: the first Return accepts the
        // template question, the second goes to whatever button has the focus when the deletion
        // question opens.
        DialogTuslari tuslar({{Qt::Key_Return}, {Qt::Key_Return}});
        calistir(c->exceldenAl());
        // Stops the test if fewer dialogs opened, since the next line indexes the second one.
        ASSERT_EQ(tuslar.acilan(), 2);
        EXPECT_EQ(tuslar.acilisOdaklari[1], dil().hayir());
    }
    EXPECT_EQ(adlaOgrenciler().size(), 3u);

    secilir({{"Ada.xlsx", kitap({{baslik(), satir("9-A", "1", "Ali")}})}});
    {
        DialogTuslari tuslar({{Qt::Key_Return}, {Qt::Key_Tab, Qt::Key_Return}});
        calistir(c->exceldenAl());
        ASSERT_EQ(tuslar.acilan(), 2);
    }
    const auto m = adlaOgrenciler();
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(m.count(QStringLiteral("Ali")), 1u);
    // Puts the scripted dialogs back, because the active server is shared static state that would
    // otherwise remain in place after this test.
    DialogSunucu::setAktif(ekran->dialog);
}

// Covers rows whose number is blank or unreadable, once with the offer of numbers accepted and
// once declined.
TEST_F(OgrenciExcelTest, RowsWithoutNumbersGetFreeNumbersOnYes)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    const OkulEntity bor = okulEkle(QStringLiteral("Bor"));
    ogrenci(ada.a, 1, QStringLiteral("Ali"), QStringLiteral("9-A"));
    ogrenci(bor.a, 2, QStringLiteral("Bora"), QStringLiteral("9-A"));
    ogrenci(bor.a, 4, QStringLiteral("Deniz"), QStringLiteral("9-A"));
    // Free numbers are looked for across all schools, not just the selected one. Ada uses 1 and
    // Bor uses 2 and 4, so the two students receive 3 and 5. When the offer is declined both are
    // stored with 0.
    struct Durum {
        bool evet;
        int64_t ilk, ikinci;
    } const durumlar[] = {{true, 3, 5}, {false, 0, 0}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.evet);
        // Removes the students that the previous round imported, so that 3 and 5 are free again
        // and the second round starts from the same state.
        for (const OgrenciEntity& o : vt().ogrenci().listeleFromOkul(ada.a))
            if (o.d != QStringLiteral("Ali"))
                vt().ogrenci().sil(o);
        auto c = liste();
        // With two schools stored, one has to be selected beforehand; otherwise the import would
        // first ask which school is meant.
        c->seciliOkul.set(c->okulSecenekleri()[1]);  // Ada
        // Ece has no number and Naz has "abc", which does not parse as one, so both count as
        // missing. The row whose name is only spaces is left out altogether, which is why the
        // message speaks of 2 students and not 3.
        secilir({{"a.xlsx", kitap({{baslik(), satir("9-A", "1", "Ali"), satir("9-A", "", "Ece"), satir("9-A", "", "  "),
                                    satir("9-A", "abc", "Naz")}})}});
        dialog().kabulEt();
        dialog().kabulEt();  // the row without a name is listed
        if (d.evet)
            dialog().kabulEt();
        else
            dialog().olumsuzBas();
        calistir(c->exceldenAl());
        EXPECT_EQ(dialog().istekler().back().mesaj,
                  dil().adetOgrencininNumarasiYok(2) + "\n\n" + dil().ogrencilereNumaraAtamakIstermisiniz());
        const auto m = adlaOgrenciler();
        EXPECT_EQ(m.at("Ece").e, d.ilk);
        EXPECT_EQ(m.at("Naz").e, d.ikinci);
        EXPECT_EQ(vt().ogrenci().listeleFromOkul(ada.a).size(), 3u);  // the blank name skipped
    }
}

// Looks at the parser's result first and then runs the same bytes through the import, to check
// both what is skipped and what the user is told about it.
TEST_F(OgrenciExcelTest, ColumnNamesInRowOneKeepTheFirstStudentAndLeftOutRowsAreListed)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    // Sheets as a teacher types them: the column names in row 1.
    QStringList adsiz = satir("9-A", "3", "");
    // The phone number makes this a filled row without a name, so it must be reported. The next
    // row has only a sequence number, like an unused template row, and is dropped silently.
    adsiz[4] = QStringLiteral("5551112233");
    const QStringList sablonSatiri{QStringLiteral("4"), {}, {}, {}, {}, {}, {}, {}};
    // Saved without kitap(), which would put a blank row on top and push the column names to row
    // 2.
    ExcelSayfalar sayfalar{
        {QStringLiteral("9-A"), {baslik(), satir("9-A", "1", "Ali"), satir("9-A", "2", "Ece"), adsiz, sablonSatiri}},
        {QStringLiteral("9-B"), {baslik(), satir("9-B", "", "Can"), satir("9-B", "5", "Naz")}},
    };
    const QByteArray bayt = ExcelOkuyucu::kaydetCokluSayfali(sayfalar).value_or(QByteArray());
    const OgrenciExcel::Okuma o = OgrenciExcel::oku({DosyaData(QStringLiteral("a"), bayt, QStringLiteral("xlsx"))}, false);
    ASSERT_TRUE(o.hata.isEmpty()) << o.hata.toStdString();
    QStringList adlar;
    for (const OgrenciAktarimData& a : o.satirlar)
        adlar << a.ogrenci.d;
    // The header found in row 1, the first student without a number stays a student.
    EXPECT_EQ(adlar, (QStringList{"Ali", "Ece", "Can", "Naz"}));
    const Dil& u = Dil::inst();
    // The reported row is the one the user sees in the spreadsheet: the header is row 1, Ali 2,
    // Ece 3, and the row without a name is 4.
    const QStringList atlanan{QStringLiteral("9-A, ") + u.satir() + QStringLiteral(" 4: ") + u.satirdaAdSoyadYok()};
    EXPECT_EQ(o.atlananlar, atlanan);

    // Through the import the user reads the list, then the rest goes in (Can without a number).
    auto c = liste();
    secilir({{"a.xlsx", bayt}});
    // Three answers in order: accept the template question, acknowledge the list of skipped rows,
    // and decline a number for Can. Can is still stored, so the school ends up with four students.
    dialog().kabulEt();
    dialog().kabulEt();
    dialog().olumsuzBas();
    calistir(c->exceldenAl());
    ASSERT_GE(dialog().istekler().size(), 2u);
    EXPECT_EQ(dialog().istekler()[1].mesaj, u.aktarilmayanSatirlar() + QLatin1Char('\n') + atlanan.join(QLatin1Char('\n')));
    EXPECT_EQ(vt().ogrenci().listeleFromOkul(ada.a).size(), 4u);

    // Our own layout (column names in row 2) lists nothing.
    const OgrenciExcel::Okuma bizim = OgrenciExcel::oku(
        {DosyaData(QStringLiteral("b"), kitap({{baslik(), satir("9-A", "1", "Ali")}}), QStringLiteral("xlsx"))}, false);
    EXPECT_TRUE(bizim.atlananlar.isEmpty());
    EXPECT_EQ(bizim.satirlar.size(), 1);
}

// A bad address in one row stops the whole import before anything is written, and the message
// names each student concerned by class, number and name.
TEST_F(OgrenciExcelTest, BadEmailsStopTheImportNamingTheStudents)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    ogrenci(ada.a, 9, QStringLiteral("Eski"), QStringLiteral("9-A"));
    struct Durum {
        const char* ad;
        QList<QStringList> satirlar;
        QString mesajBasi;
        // In the second case one address ends with a space. It still counts as a duplicate, so
        // addresses are compared without surrounding blanks.
        QStringList icerir;
    } const durumlar[] = {
        {"hyphen", {baslik(), satir("9-A", "1", "Ali", "ali@or-nek.com")}, dil().emailAdresiGecerliDegil(),
         {"ali@or-nek.com", "9-A 1 Ali"}},
        {"twice", {baslik(), satir("9-A", "1", "Ali", "x@ornek.com"), satir("9-B", "2", "Can", "x@ornek.com ")},
         dil().ogrencilerinEmailAdresleriFarkliOlmali(), {"9-A 1 Ali\n9-B 2 Can"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto c = liste();
        const std::string once = durumYaz();
        secilir({{"a.xlsx", kitap({d.satirlar})}});
        iceAl(*c);
        // Must pass before back() is used, since calling back() on an empty container is
        // undefined.
        ASSERT_FALSE(dialog().istekler().empty());
        const QString mesaj = dialog().istekler().back().mesaj;
        EXPECT_TRUE(mesaj.startsWith(d.mesajBasi)) << mesaj.toStdString();
        for (const QString& p : d.icerir)
            EXPECT_TRUE(mesaj.contains(p)) << mesaj.toStdString();
        EXPECT_EQ(durumYaz(), once);
        EXPECT_FALSE(c->mesgul());
    }
    // Empty e-mails never collide.
    auto c = liste();
    secilir({{"a.xlsx", kitap({{baslik(), satir("9-A", "9", "Eski"), satir("9-A", "1", "Ali", " "), satir("9-A", "2", "Can")}})}});
    iceAl(*c);
    // Eski is in the new list too, so the three are Eski, Ali and Can. The e-mail cell holding a
    // single space counts as empty and does not clash with the other empty ones.
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 3);
}

TEST_F(OgrenciExcelTest, MirroredHeaderIsReadMirroredOnlyRightToLeft)
{
    QStringList b = baslik();
    // Reversing eight columns moves the name from D to E, and D then holds what was the mother's
    // phone. The header and the row are turned the same way, so the titles still match their cells
    // and only the reading direction decides which cell is taken as the name.
    std::reverse(b.begin(), b.end());
    QStringList r = satir("9-A", "3", "Ali", "ali@ornek.com");
    std::reverse(r.begin(), r.end());
    const QByteArray bayt = kitap({{b, r}});
    for (bool rtl : {true, false}) {
        SCOPED_TRACE(rtl);
        const OgrenciExcel::Okuma o = OgrenciExcel::oku({DosyaData(QStringLiteral("a"), bayt, QStringLiteral("xlsx"))}, rtl);
        ASSERT_TRUE(o.hata.isEmpty());
        if (rtl) {
            ASSERT_EQ(o.satirlar.size(), 1);
            EXPECT_EQ(o.satirlar[0].ogrenci.d, QStringLiteral("Ali"));
            EXPECT_EQ(o.satirlar[0].ogrenci.e, 3);
            EXPECT_EQ(o.satirlar[0].ogrenci.f, QStringLiteral("9-A"));
            EXPECT_EQ(o.satirlar[0].ogrenci.l, QStringLiteral("ali@ornek.com"));
        } else {
            // Layout order: D holds the mother's phone column's empty cell, so the row is skipped.
            for (const auto& s : o.satirlar)
                EXPECT_NE(s.ogrenci.d, QStringLiteral("Ali"));
        }
    }
}

TEST_F(OgrenciExcelTest, ArabicDigitsDuplicateNumbersAndTrailingBlanksKeepTheRightStudents)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    // Two students share the number 12, so the number alone cannot tell them apart. Each row must
    // still find its own student by the remaining data, or the nets would end up on the wrong
    // record.
    const OgrenciEntity ali = ogrenci(ada.a, 12, QStringLiteral("Ali"), QStringLiteral("9-A"));
    const OgrenciEntity can = ogrenci(ada.a, 12, QStringLiteral("Can"), QStringLiteral("9-B"));
    auto c = liste(true);
    // Order of the cells: diploma score, Turkish, social studies, mathematics, science. The first
    // is written with Arabic digits and the Arabic decimal separator and must be read as 81.5.
    const QStringList ekAli{QString::fromUtf8("٨١٫٥"), "30", "10", "20", "5"};
    const QStringList ekCan{"40", "1", "2", "3", "4"};
    QStringList b = baslik();
    b << "Diploma Puanı" << "TYT Türkçe Net" << "TYT Sosyal Net" << "TYT Matematik Net" << "TYT Fen Net";
    // The name carries a trailing space and the number is 12 in Arabic digits. Both must match the
    // stored Ali, or the row would be taken for a new student and Ali for a missing one.
    secilir({{"a.xlsx", kitap({{b, satir("9-A", QString::fromUtf8("١٢"), "Ali ", {}, ekAli),
                                  satir("9-B", "12", "Can", {}, ekCan)}})}});
    iceAl(*c);
    EXPECT_EQ(dialog().kalanCevap(), 0u);
    const auto m = adlaOgrenciler();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.at("Ali").a, ali.a);
    EXPECT_EQ(m.at("Can").a, can.a);
    const auto aliNet = vt().tytNet().getirFromOgrenciUid(ali.a);
    const auto canNet = vt().tytNet().getirFromOgrenciUid(can.a);
    ASSERT_TRUE(aliNet && canNet);
    EXPECT_DOUBLE_EQ(aliNet->d, 81.5);
    EXPECT_DOUBLE_EQ(aliNet->g, 10);
    EXPECT_DOUBLE_EQ(canNet->d, 40);
    EXPECT_DOUBLE_EQ(canNet->h, 4);
}

// Hostile and broken files: each refused with a message, nothing stored, nothing asked.
TEST_F(OgrenciExcelTest, BrokenAndHostileFilesChangeNothing)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    ogrenci(ada.a, 1, QStringLiteral("Ali"), QStringLiteral("9-A"));
    // A valid workbook that names a new student and leaves Ali out, so if any of it were stored
    // the comparison of states would show it.
    const QByteArray iyi = kitap({{baslik(), satir("9-A", "2", "Yeni")}});
    const QByteArray turler =
        "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    const QByteArray kokIliski =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    // Points at entry 0 of the shared strings, so the reader has to resolve the string table to
    // get the cell's text.
    const QByteArray tekHucre = "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>";
    // Builds the smallest package that still has the parts of a workbook, with three of them open
    // to the caller: the shared strings, the target of the worksheet relationship and the sheet's
    // rows. Each case can thus spoil one part while the rest stays well formed, so the refusal
    // comes from that part.
    auto elle = [&](const QByteArray& metinler, const QByteArray& hedef, const QByteArray& satirlar) {
        return zipYap(
            {{"[Content_Types].xml", turler},
             {"_rels/.rels", kokIliski},
             {"xl/workbook.xml",
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<sheets><sheet name=\"L\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
             {"xl/_rels/workbook.xml.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"" +
                  hedef +
                  "\"/><Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                  "</Relationships>"},
             {"xl/sharedStrings.xml", metinler},
             {"xl/worksheets/sheet1.xml",
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + satirlar +
                  "</sheetData></worksheet>"}});
    };
    // Each entity repeats the previous one ten times: a is 10 characters, b 100, c 1000 and d
    // 10000, so three references make 30000. That is below the 32767 characters a cell may hold,
    // so this case tests the refusal of the entities and not the length limit.
    const QByteArray bomba =
        "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>&d;&d;&d;</t></si></sst>";
    // Drops the last title, the e-mail, so the sheet is one column short of the template.
    QStringList yedi = baslik().mid(0, 7);
    // What the user reads: the file's name and a catalogue text, never the reader's own words.
    struct Durum {
        const char* ad;
        QList<std::pair<QString, QByteArray>> dosyalar;
        // The texts separate a file that is damaged from one that is too large. Too large covers a
        // sheet of two cells whose second sits at XFD1048576, the last cell of a worksheet, and a
        // text of 32768 characters, one more than a cell can hold. In the last case the first file
        // is good and the second is not, and still nothing of the first is stored.
        QString metin;
    } const durumlar[] = {
        {"text file", {{"notlar.txt", "Ali,9-A,1\n"}}, dil().dosyaMetinBicimde()},
        {"zip without parts", {{"a.xlsx", zipYap({{"a.txt", "merhaba"}})}}, dil().excelKitabiDegil()},
        {"truncated", {{"a.xlsx", iyi.left(iyi.size() / 2)}}, dil().excelKitabiDegil()},
        {"beyond limits",
         {{"a.xlsx", elle("<sst/>", "worksheets/sheet1.xml",
                          "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")}},
         dil().excelKitabiCokBuyuk()},
        {"entity bomb", {{"a.xlsx", elle(bomba, "worksheets/sheet1.xml", tekHucre)}}, dil().excelKitabiBozuk()},
        {"traversal", {{"a.xlsx", elle("<sst/>", "../../../etc/passwd", tekHucre)}}, dil().excelKitabiBozuk()},
        {"seven columns", {{"a.xlsx", kitap({{yedi, satir("9-A", "2", "Yeni").mid(0, 7)}})}}, dil().excelSutunlariEksik()},
        // A name no spreadsheet cell holds: no student could be stored with it.
        {"a cell beyond a spreadsheet's",
         {{"a.xlsx", elle("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" +
                              QByteArray(32768, 'a') + "</t></si></sst>",
                          "worksheets/sheet1.xml", tekHucre)}},
         dil().excelKitabiCokBuyuk()},
        {"second unreadable", {{"a.xlsx", iyi}, {"b.xlsx", "PK\x03\x04 bozuk"}}, dil().excelKitabiDegil()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto c = liste();
        const std::string once = durumYaz();
        // Notifications and dialog requests pile up on the shared screen from case to case, so the
        // former are cleared and the latter counted from their present number.
        ekran->bildirimler.clear();
        const size_t istekOnce = dialog().istekler().size();
        secilir(d.dosyalar);
        iceAl(*c);
        EXPECT_EQ(durumYaz(), once);
        // The first question, then the refusal, which stays until it is read.
        ASSERT_EQ(dialog().istekler().size(), istekOnce + 2);
        const QString mesaj = dialog().istekler().back().mesaj;
        // The message must name the refused file, which is the last one picked; section() takes
        // the part before the first dot, so "b.xlsx" is looked for as "b".
        EXPECT_TRUE(mesaj.contains(d.dosyalar.back().first.section('.', 0, 0)) && mesaj.endsWith(d.metin)) << mesaj.toStdString();
        EXPECT_TRUE(ekran->bildirimler.empty()) << ekran->metinler().join('|').toStdString();
        EXPECT_FALSE(c->mesgul());
    }
}

// Class lists saved by other programs (LibreOffice 7.4 files, see fixtures/olustur_libreoffice.sh)
// are refused with what they are and how to save them, whatever their name says; nothing is stored.
// A damaged workbook keeps its own text.
TEST_F(OgrenciExcelTest, ListsOfOtherFormatsSayWhatToDo)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    ogrenci(ada.a, 1, QStringLiteral("Ali"), QStringLiteral("9-A"));
    const QByteArray iyi = kitap({{baslik(), satir("9-A", "2", "Yeni")}});
    struct Durum {
        // A null fixture stands for the workbook cut in half, built in the loop. The name given to
        // the picker is separate from the fixture, so that old binary, OpenDocument and text
        // content can arrive under an extension that does not fit it.
        const char* fixture;
        const char* ad;
        QString metin;
    } const durumlar[] = {
        {"libreoffice_sinif.xls", "sinif.xls", dil().dosyaXlsBicimde()},
        {"libreoffice_sinif.xls", "sinif.xlsx", dil().dosyaXlsBicimde()},
        {"libreoffice_sinif.ods", "sinif.ods", dil().dosyaOdsBicimde()},
        {"libreoffice_sinif.ods", "sinif.xlsx", dil().dosyaOdsBicimde()},
        {"libreoffice_sinif_noktali_virgul_utf8.csv", "sinif.csv", dil().dosyaMetinBicimde()},
        {"libreoffice_sinif_virgul_utf8.csv", "sinif.csv", dil().dosyaMetinBicimde()},
        {"libreoffice_sinif_noktali_virgul_utf8_bom.csv", "sinif.csv", dil().dosyaMetinBicimde()},
        {"libreoffice_sinif_virgul_utf8_bom.csv", "sinif.xls", dil().dosyaMetinBicimde()},
        {"libreoffice_sinif_noktali_virgul_1254.csv", "sinif.csv", dil().dosyaMetinBicimde()},
        {nullptr, "sinif.xlsx", dil().excelKitabiDegil()},  // a truncated workbook
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.fixture ? d.fixture : "truncated") + " as " + d.ad);
        const QByteArray bayt = d.fixture ? fixture(QString::fromLatin1(d.fixture)) : iyi.left(iyi.size() / 2);
        // Without this check an empty fixture would also be refused, and the case would no longer
        // test the format it is named after.
        ASSERT_FALSE(bayt.isEmpty());
        auto c = liste();
        const std::string once = durumYaz();
        ekran->bildirimler.clear();
        const size_t istekOnce = dialog().istekler().size();
        secilir({{QString::fromLatin1(d.ad), bayt}});
        iceAl(*c);
        EXPECT_EQ(durumYaz(), once);
        // The refusal with its way on is a dialog: it stays until the teacher has read it.
        ASSERT_EQ(dialog().istekler().size(), istekOnce + 2);
        EXPECT_EQ(dialog().istekler().back().baslik, dil().hata());
        // The whole message is compared here, with the file name including its extension, then a
        // colon and the catalogue text for the detected format.
        EXPECT_EQ(dialog().istekler().back().mesaj, QString::fromLatin1(d.ad) + QStringLiteral(": ") + d.metin);
        EXPECT_TRUE(ekran->bildirimler.empty()) << ekran->metinler().join('|').toStdString();
        EXPECT_FALSE(c->mesgul());
    }
}

// Class lists as teachers make them in LibreOffice (fixtures/olustur_libreoffice_birlesik.sh):
// a class merged down the sheet, title rows above the header, a header further down.
TEST_F(OgrenciExcelTest, HandMadeListsImportTheStudentsTheSheetShows)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    const QStringList sekiz{"Ali Yılmaz", "Ece Kaya", "Can Demir", "Naz Çelik", "Efe Şahin", "Su Aydın", "Ada Öztürk", "Kaan Arslan"};
    struct Durum {
        const char* fixture;
        QStringList adlar;
    } const durumlar[] = {
        {"libreoffice_sinif_birlesik.xlsx", sekiz},
        {"libreoffice_iki_baslik_satiri.xlsx", sekiz},
        {"libreoffice_baslik_besinci_satirda.xlsx", sekiz.mid(0, 3)},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.fixture);
        // Starts each fixture with no students, so that its first import only adds and its second
        // only meets students stored by the first.
        for (const OgrenciEntity& o : vt().ogrenci().listele(false))
            vt().ogrenci().sil(o);
        // First import, then the same list again over the stored students.
        for (int tur = 0; tur < 2; ++tur) {
            SCOPED_TRACE(tur == 0 ? "first import" : "re-import");
            auto c = liste();
            secilir({{"liste.xlsx", fixture(QString::fromLatin1(d.fixture))}});
            const size_t once = dialog().istekler().size();
            iceAl(*c);
            // Only the first question: no student without a number, no row left out, nothing to delete.
            EXPECT_EQ(dialog().istekler().size(), once + 1) << dialog().istekler().back().mesaj.toStdString();
            std::vector<OgrenciEntity> kayitli = vt().ogrenci().listeleFromOkul(ada.a);
            // Sorted by number, so the check does not rely on the order in which the database
            // lists the students.
            std::sort(kayitli.begin(), kayitli.end(), [](const auto& a, const auto& b) { return a.e < b.e; });
            QStringList adlar;
            for (const OgrenciEntity& o : kayitli) {
                adlar << o.d;
                // In a merged cell only the top one holds the text, so in the merged sheet the
                // class has to be carried down for the later students to get 9-A as well.
                EXPECT_EQ(o.f, QStringLiteral("9-A")) << o.d.toStdString();
                // The name has already been appended, so the size is the student's position
                // counted from 1: the first gives 101 + 1 - 1 = 101, the second 102.
                EXPECT_EQ(o.e, 101 + adlar.size() - 1) << o.d.toStdString();
            }
            EXPECT_EQ(adlar, d.adlar);
            EXPECT_FALSE(c->mesgul());
        }
    }

    // A list without class cells over stored students keeps their classes; a class typed replaces one.
    auto c = liste();
    // The last fixture of the loop left students 101 to 103. Here 101 comes with a blank class,
    // 102 with a new one, and 103 is missing, which raises the deletion question that the second
    // answer declines.
    secilir({{"b.xlsx", kitap({{baslik(), satir("", "101", "Ali Yılmaz"), satir("10-B", "102", "Ece Kaya")}})}});
    dialog().kabulEt();
    dialog().olumsuzBas();  // the six students not in this list stay
    calistir(c->exceldenAl());
    const auto m = adlaOgrenciler();
    EXPECT_EQ(m.at("Ali Yılmaz").f, QStringLiteral("9-A"));
    EXPECT_EQ(m.at("Ece Kaya").f, QStringLiteral("10-B"));
}

// Titles of another language of the program, or of the trial columns, make a header too.
TEST_F(OgrenciExcelTest, AHeaderInAnotherLanguageIsFound)
{
    const QStringList ingilizce{"No.", "Class", "Student ID", "FULL NAME", "Mother's Phone", "Father's Phone",
                                "Student's Phone", "E-mail"};
    // The title row stands above the header, so the parser must pass over it and recognise the
    // English column names in row 2, although the sheet is read under another interface language.
    const ExcelSayfalar sayfalar{{QStringLiteral("9-A"), {QStringList{QStringLiteral("Class list")}, ingilizce, satir("9-A", "5", "Ali")}}};
    const QByteArray bayt = ExcelOkuyucu::kaydetCokluSayfali(sayfalar).value_or(QByteArray());
    const OgrenciExcel::Okuma o = OgrenciExcel::oku({DosyaData(QStringLiteral("a"), bayt, QStringLiteral("xlsx"))}, false);
    ASSERT_TRUE(o.hata.isEmpty()) << o.hata.toStdString();
    ASSERT_EQ(o.satirlar.size(), 1);
    EXPECT_EQ(o.satirlar[0].ogrenci.d, QStringLiteral("Ali"));
    // Dotted and dotless i typed in capitals meet the catalogue's title.
    EXPECT_TRUE(OgrenciExcel::sutunAdlari().baslikMi({QString::fromUtf8("SINIF"), QString::fromUtf8("AD SOYAD")}));
    EXPECT_TRUE(OgrenciExcel::sutunAdlari().baslikMi({QString::fromUtf8("Öğrenci Kimliği"), QString::fromUtf8("ad soyad")}));
    // The name title alone, or titles without it, are no header.
    EXPECT_FALSE(OgrenciExcel::sutunAdlari().baslikMi({QString::fromUtf8("Ad Soyad"), QStringLiteral("Ali")}));
    EXPECT_FALSE(OgrenciExcel::sutunAdlari().baslikMi({QString::fromUtf8("Sınıf"), QString::fromUtf8("Sıra")}));
}

// A list the import cannot read as the teacher sees it is refused whole, with what to mend.
TEST_F(OgrenciExcelTest, ListsThatCannotBeReadAsShownAreRefusedWhole)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    ogrenci(ada.a, 101, QStringLiteral("Ali Yılmaz"), QStringLiteral("9-A"));
    const Dil& u = Dil::inst();
    struct Durum {
        // In the first sheet the cells C5 and D5, number and name, are merged, so it is unclear
        // which column the text belongs to; the message gives that range. In the second no header
        // is found, and the message lists the titles that were looked for.
        const char* fixture;
        QString mesaj;
    } const durumlar[] = {
        {"libreoffice_yatay_birlesik.xlsx", u.hucrelerSutunlardaBirlesik() + QStringLiteral("\nC5:D5")},
        {"libreoffice_baslik_yok.xlsx", u.baslikSatiriBulunamadi() + QLatin1Char('\n') +
                                            OgrenciExcel::sutunAdlari().gosterilen.join(QStringLiteral(", "))},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.fixture);
        auto c = liste();
        const std::string once = durumYaz();
        const size_t istekOnce = dialog().istekler().size();
        secilir({{"liste.xlsx", fixture(QString::fromLatin1(d.fixture))}});
        iceAl(*c);
        EXPECT_EQ(durumYaz(), once);
        ASSERT_EQ(dialog().istekler().size(), istekOnce + 2);
        // The refusal names the file and, in brackets, the sheet, so that the user can find the
        // place in a workbook with several sheets.
        EXPECT_EQ(dialog().istekler().back().mesaj, QStringLiteral("liste.xlsx (9-A): ") + d.mesaj);
        EXPECT_FALSE(c->mesgul());
    }
    // The titles looked for are the template's, in the interface language.
    EXPECT_EQ(OgrenciExcel::sutunAdlari().gosterilen, baslik());
}

TEST_F(OgrenciExcelTest, AFailingBulkInsertRollsEverythingBack)
{
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    ogrenci(ada.a, 1, QStringLiteral("Ali"), QStringLiteral("9-A"));
    ogrenci(ada.a, 2, QStringLiteral("Can"), QStringLiteral("9-A"));
    auto c = liste();
    const std::string once = durumYaz();
    // Switched on only after Ali and Can are stored and the state is recorded, since those inserts
    // have to succeed.
    yazmaHatasi("f", "INSERT");
    // The list calls for all three kinds of change: Ali moves to another class, Yeni is new and
    // Can is missing. When the insert fails, the update and the deletion must be undone with it,
    // which shows that they share one transaction.
    secilir({{"a.xlsx", kitap({{baslik(), satir("9-B", "1", "Ali"), satir("9-A", "3", "Yeni")}})}});
    dialog().kabulEt();
    dialog().kabulEt();  // delete Can
    calistir(c->exceldenAl());
    EXPECT_EQ(durumYaz(), once);
    EXPECT_EQ(uyarilar(), QStringList{dil().islemGerceklestirilemedi()});
    // The flag must stay false after a rollback, since the stored data is as it was before the
    // import.
    EXPECT_FALSE(c->veriDegisti);
    EXPECT_FALSE(c->mesgul());
}

TEST_F(OgrenciExcelTest, SchoolChoice)
{
    // No school: the message, then the school editor; closed without one, the warning.
    {
        auto c = liste();
        dialog().kabulEt();
        // Started without waiting, because the import stops in the middle until the school editor
        // is closed, and the test has to close it. The task is kept in a variable so that it can
        // be awaited afterwards.
        auto t = c->exceldenAl();
        // Lets events run until the editor is the top screen, with a limit so that a failure ends
        // the test and does not hang it.
        kosulGerceklesene([&] { return qobject_cast<OkulEditEkran*>(ekran->nav.mevcut()) != nullptr; }, 10000);
        auto* okulEkrani = qobject_cast<OkulEditEkran*>(ekran->nav.mevcut());
        ASSERT_TRUE(okulEkrani);
        // Closing the editor without saving a school lets the waiting coroutine go on, and it then
        // ends with a warning.
        okulEkrani->c()->onKapat();
        QCoro::waitFor(t);
        ASSERT_EQ(dialog().istekler().size(), 1u);
        // Two sentences, one full stop between them.
        EXPECT_EQ(dialog().istekler()[0].mesaj,
                  StringExtension::cumleEkle(StringExtension::cumleninIlkHarfiniBuyut(dil().itemBulunmuyor(dil().okul())),
                                             StringExtension::cumleninIlkHarfiniBuyut(dil().itemEkle(dil().okul()))));
        EXPECT_FALSE(dialog().istekler()[0].mesaj.contains(QStringLiteral("..")));
        EXPECT_EQ(uyarilar(), QStringList{StringExtension::cumleninIlkHarfiniBuyut(dil().itemBulunmuyor(dil().okul()))});
    }
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    // One school: no choice, straight to the first question (declined here).
    {
        // Fresh scripted dialogs, so that the request count of this block does not include those
        // of the block before.
        ekran->yeniDialog();
        auto c = liste();
        dialog().reddet();
        calistir(c->exceldenAl());
        ASSERT_EQ(dialog().istekler().size(), 1u);
        EXPECT_EQ(dialog().istekler()[0].mesaj, dil().uygulamaExcelSablonunuSecin());
        // The sole school was selected by the import itself, even though the user declined the
        // question that followed.
        EXPECT_EQ(c->seciliOkul()->a, ada.a);
        EXPECT_FALSE(c->mesgul());
    }
    okulEkle(QStringLiteral("Bor"));
    // Several and none selected: the list; a dismissal warns.
    {
        ekran->yeniDialog();
        ekran->bildirimler.clear();
        auto c = liste();
        dialog().reddet();
        calistir(c->exceldenAl());
        // The list of schools is the one request made; after its dismissal the template question
        // is not reached.
        ASSERT_EQ(dialog().istekler().size(), 1u);
        EXPECT_EQ(uyarilar(), QStringList{dil().itemSecmediniz(dil().okul())});
    }
}

TEST_F(OgrenciExcelTest, SpreadsheetSubMenuHasItsThreeEntries)
{
    auto* e = new OgrenciListeEkran;
    ekran->kap.addWidget(e);
    QMenu* excel = e->altMenu(OgrenciListeEkran::AltMenu::excel);
    ASSERT_TRUE(excel);
    EXPECT_EQ(excel->objectName(), QStringLiteral("excelMenu"));
    QStringList metinler;
    for (QAction* a : excel->actions())
        metinler << a->text();
    // Compares the whole list, so the order of the entries is fixed as well as their texts.
    EXPECT_EQ(metinler, (QStringList{dil().exceleAktar(), dil().bosSablon(), dil().exceldenAl()}));
    EXPECT_EQ(excel->title(), dil().itemIslemleri(QStringLiteral("Excel")));
    // Destruction is left to the event loop, so the menu and its actions remain valid up to this
    // point.
    e->deleteLater();
}

}
