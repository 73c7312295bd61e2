/*
 * Drives the paper export screen from the navigator down to the bytes it produces: the text,
 * custom-extension and CSV tables, the layout-driven table, the images PDF, and the save and share
 * paths. A test changes the shared paper service or the stored settings, opens the screen, and
 * runs the controller's saving coroutine to get the files back as names and bytes. Settings are
 * read again on a run, so a test may change them while the screen is open. The PDF fixture extends
 * the base one with sheet photos on disk and command-line tools that read the result back. The
 * window fixture moves the navigator into a real active window so that key and mouse events reach
 * the controls.
 */
#include "yerlesim_test_ortami.h"

#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/view/kagit/disari_aktar/disa_aktar_ekran.h"
#include "morvena/view/kagit/disari_aktar/resim_olarak_disari_aktar_pdf_olusturucu.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "arayuz/core/isolate.h"
#include "destek/kosul_bekle.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>

namespace {

class DisariAktarTest : public YerlesimTestOrtami {
protected:
    // The base environment must be up first, because the screen registration and the settings
    // below use the navigator and store it prepares.
    void SetUp() override
    {
        YerlesimTestOrtami::SetUp();
        DisaAktarEkran::kaydet();
        // Saving pushes the file screen, so its route has to exist; the check keeps an earlier
        // registration from being repeated.
        if (!ekran->nav.kayitli(DosyaController::rota))
            ekran->nav.kaydet(DosyaController::rota, [] { return new DosyaEkran; });
        // Image export is on by default, which would add a PDF to the file lists that the table
        // tests compare exactly.
        kagit::Ayar a;
        a.isResimDisaAktar(false);
    }
    // Holds the chosen folder, the written PDF and the rendered pages; it is deleted together with
    // the fixture.
    QTemporaryDir klasorlar;
    // Pushes the export route and waits until the screen is ready. With no argument given it
    // passes the fixture's paper service, so a test that needs a missing argument has to push the
    // route itself. The cast is checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value; callers therefore assert the returned pointer.
    DisaAktarEkran* ac(std::any arg = {})
    {
        auto* e = qobject_cast<DisaAktarEkran*>(
            ekran->nav.push(DisariAktarController::rota, arg.has_value() ? std::move(arg) : std::any(DisariAktarControllerArgument{kagitServis})));
        EXPECT_TRUE(e);
        hazirBekle(e);
        return e;
    }
    // Runs the saving coroutine to its end. waitFor spins an event loop meanwhile, so queued
    // signals and worker replies are still delivered while the test blocks.
    static QList<DosyaData> dosyalar(DisariAktarController& c) { return QCoro::waitFor(c._dosyalariKaydet()); }
    // Joins name and extension with a dot. A missing part becomes empty text, so it shows up as a
    // wrong name in the comparison instead of throwing.
    static QStringList adlar(const QList<DosyaData>& l)
    {
        QStringList s;
        for (const DosyaData& d : l)
            s << d.ad.value_or(QString()) + QLatin1Char('.') + d.uzanti.value_or(QString());
        return s;
    }
    // Finds a paper by its number with a linear search and hands out the shared pointer, so a
    // change made through it is seen by the export. The result is null for an unknown number, and
    // callers that dereference it directly must name a paper of the fixture.
    KagitPtr kagit(const QString& numara) const
    {
        for (const KagitPtr& k : kagitServis->kagitlar)
            if (k->f == numara)
                return k;
        return nullptr;
    }
};


// Each column is as wide as its longest cell, heading included, plus one blank: the 17 letters of
// "Elovrut Şuvirağpu" give a name column of 18. Widths count characters and not UTF-8 bytes,
// otherwise the Turkish letters would shift the columns. The table stands between one leading and
// three trailing line breaks.
const char* const disariAktarTxt =
    "\n"
    "Sıra Sınıf Öğrenci Kimliği Ad Soyad          Puan  Matematik  Türkçe \n"
    "1    10-A  1010            Elovrut Şuvirağpu 21.0  AAABBBBBB  AABB   \n"
    "2    9-A   1204            Avşerül Rovaka    60.0  AAAAABBBB  AAAAA  \n"
    "3    10-A  202             Zuvrep Çorivvot   -15.0 ABBBBBBBB  BBBBB  \n"
    "4    9-A   305             Dovizrav Ekvürop  90.0  AAAAAAAA   AAABB  \n"
    "5          707             Övarbun Yıvdıztop 100.0 AAAAAAAAAA        \n"
    "6    9-A   912             =1+1              75.0  AAAAAA     AAAAB  \n"
    "\n\n\n";

// The same rows without column padding. Answers still keep one character per question, so 707's
// missing Türkçe answers are five blanks, while its missing class is an empty cell. The name
// "=1+1" gets an apostrophe in front so that a spreadsheet shows it as text; the negative score
// -15.0 stays a plain number.
const char* const disariAktarCsv =
    "\n"
    "Sıra;Sınıf;Öğrenci Kimliği;Ad Soyad;Puan;Matematik;Türkçe\n"
    "1;10-A;1010;Elovrut Şuvirağpu;21.0;AAABBBBBB ;AABB \n"
    "2;9-A;1204;Avşerül Rovaka;60.0;AAAAABBBB ;AAAAA\n"
    "3;10-A;202;Zuvrep Çorivvot;-15.0;ABBBBBBBB ;BBBBB\n"
    "4;9-A;305;Dovizrav Ekvürop;90.0;AAAAAAAA  ;AAABB\n"
    "5;;707;Övarbun Yıvdıztop;100.0;AAAAAAAAAA;     \n"
    "6;9-A;912;'=1+1;75.0;AAAAAA    ;AAAAB\n"
    "\n\n\n";

// The nets fixture's papers, sorted by number as text (1010 before 202), in the three text outputs.
TEST_F(DisariAktarTest, GoldenFilesOfTheStandardTable)
{
    kagit::Ayar().disariAktarOzelUzanti(QStringLiteral("dat"));
    // A name that looks like a formula must come out unchanged in the text table and quoted in the
    // CSV.
    kagit("912")->d = QStringLiteral("=1+1");
    auto* e = ac();
    ASSERT_TRUE(e);
    const QList<DosyaData> l = dosyalar(*e->c());
    EXPECT_EQ(adlar(l), QStringList({"Deneme 1.txt", "Deneme 1.dat", "Deneme 1.csv"}));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].bytes.value_or(QByteArray()), QByteArray(disariAktarTxt));
    EXPECT_EQ(l[1].bytes, l[0].bytes) << "the custom copy is the text file byte for byte";
    EXPECT_EQ(l[2].bytes.value_or(QByteArray()), QByteArray(disariAktarCsv));
    // The sound is played asynchronously, so wait for the first one and then check that three
    // files still made only one.
    kosulGerceklesene([&] { return sesSayisi("olumlu") >= 1; }, 5000);
    EXPECT_EQ(sesSayisi("olumlu"), 1);
    EXPECT_FALSE(e->c()->mesgul());
}

TEST_F(DisariAktarTest, ClassesOrderAndScore)
{
    auto* e = ac();
    ASSERT_TRUE(e);
    DisariAktarController& c = *e->c();
    // The list opens with the entry for all classes and closes with the empty one for papers
    // without a class. Classes are ordered by their number: compared as text, 10-A would come
    // before 9-A.
    EXPECT_EQ(c.sinifListe.liste(), std::vector<QString>({dil().tumu(), "9-A", "10-A", QString()}));
    // Reads the order afresh on each call, so settings changed in the loop below take effect
    // without reopening the screen.
    const auto numaralar = [&] {
        QStringList s;
        for (const KagitPtr& k : c._getSiraliKagitlar())
            s << k->f;
        return s;
    };
    struct Durum {
        int tur;
        int yon;
        QStringList beklenen;
    };
    // Type 2 sorts by number as text and direction 1 reverses it. Type 3 with direction 1 goes
    // from the highest score, 100.0 for 707, down to -15.0 for 202. Types 0 and 1 both give the
    // 9-A papers, then 10-A, then the one without a class. Type 9 is no known choice and gives
    // that same order, with direction 1 leaving it unreversed.
    const Durum durumlar[] = {
        {2, 0, {"1010", "1204", "202", "305", "707", "912"}},
        {2, 1, {"912", "707", "305", "202", "1204", "1010"}},
        {0, 0, {"1204", "912", "305", "1010", "202", "707"}},
        {1, 0, {"1204", "912", "305", "1010", "202", "707"}},
        {3, 1, {"707", "305", "912", "1204", "1010", "202"}},
        {9, 1, {"1204", "912", "305", "1010", "202", "707"}},
    };
    for (const Durum& d : durumlar) {
        kagit::Ayar a;
        a.siralamaType(d.tur);
        a.siralamaYonType(d.yon);
        EXPECT_EQ(numaralar(), d.beklenen) << d.tur << "/" << d.yon;
    }
    // The loop's last row, type 9 with direction 1, is still in the settings here, so the class
    // filter keeps the relative order seen there.
    c.onSinifSecildi(QStringLiteral("9-A"));
    EXPECT_EQ(numaralar(), QStringList({"1204", "912", "305"})) << "the class's papers, in working-set order";
    EXPECT_EQ(c.getDosyaAdi(), QStringLiteral("Deneme 1 9-A"));
    // The empty class is a filter of its own and differs from the entry for all classes.
    c.onSinifSecildi(QString());
    EXPECT_EQ(numaralar(), QStringList({"707"})) << "papers without a class";

    // Scores: rounded half away from zero, always one decimal, also at 0 places.
    EXPECT_EQ(DisariAktarController::sayiYaz(MatematikHelper::yuvarla(85.4, 0)), QStringLiteral("85.0"));
    EXPECT_EQ(DisariAktarController::sayiYaz(MatematikHelper::yuvarla(11.5, 0)), QStringLiteral("12.0"));
    // 2.125 is exact in binary, so this is a true tie: rounding half to even would give 2.12.
    EXPECT_EQ(DisariAktarController::sayiYaz(MatematikHelper::yuvarla(2.125, 2)), QStringLiteral("2.13"));
    kagit::Ayar().ondalikliSayiBasamakAdedDisariAktar(0);
    kagit::Ayar().siralamaType(2);
    kagit::Ayar().siralamaYonType(0);
    // The class filter still selects only 707, so the table is its heading row plus one paper.
    // Column 4 is the score, and 85.4 with 0 in the two results must come out as 85.0.
    kagit("707")->sonuclar[0].m = 85.4;
    kagit("707")->sonuclar[1].m = 0;
    const auto t = c._getTabloListe(false);
    ASSERT_EQ(t.size(), 1);
    ASSERT_EQ(t[0].satirlar.size(), 2);
    EXPECT_EQ(t[0].satirlar[1][4], QStringLiteral("85.0"));
}

TEST_F(DisariAktarTest, AnswersText)
{
    auto* e = ac();
    ASSERT_TRUE(e);
    DisariAktarController& c = *e->c();
    SonucEntity s;
    // Ties the result to the maths field of the form, whose settings decide how the stored text is
    // read.
    s.e = fixture.matematikId;
    struct Durum {
        QString saklanan;
        QString harfler;
        QString beklenen;
    };
    // Stored answers are comma-separated indexes into the letters, with a colon between double
    // marks and -1 for a blank. In the first row 0 gives A, 1:3 gives B:D, -1 a blank and 4 gives
    // E. In the third, 5 lies past the five letters and x is no number, so both become "?", and
    // 0:-1 becomes A, a colon and a blank.
    const Durum durumlar[] = {
        {"0,1:3,-1,4", "ABCDE", "AB:D E"},
        {"-1,-1", "ABCDE", "  "},
        {"5,x,0:-1", "ABCDE", "??A: "},
        {"1,0", "AB", "BA"},
        {"", "ABCDE", ""},
    };
    for (const Durum& d : durumlar) {
        s.f = d.saklanan;
        EXPECT_EQ(c._getSonucCevaplar(s, d.harfler), d.beklenen) << d.saklanan.toStdString();
    }
    // A numeric answers field: the typed texts, "#" back to ",", an empty item one blank.
    for (OptikFormAlanEntity& a : kagitServis->cevapServis->optikForm.alanlar)
        if (a.d == fixture.matematikId)
            a.s = 1;
    // Split at the commas this is "12#5", an empty item and "7", which are joined without a
    // separator as "12,5", one blank and "7".
    s.f = QStringLiteral("12#5,,7");
    EXPECT_EQ(c._getSonucCevaplar(s, QStringLiteral("0123456789")), QStringLiteral("12,5 7"));
}

TEST_F(DisariAktarTest, BookletColumnAndGeneralForm)
{
    // A form field carrying the booklet letters is what brings the booklet column into the table.
    OptikFormAlanEntity kitapcik;
    kitapcik.m = 4;
    kitapcik.h = QStringLiteral("AB");
    kagitServis->cevapServis->optikForm.alanlar.push_back(kitapcik);
    // The booklet is a zero-based index into "AB": 1 gives B, 5 is past the end and gives an empty
    // cell, and 202, left untouched, gives A.
    kagit("1010")->g = 1;
    kagit("1204")->g = 5;
    auto* e = ac();
    ASSERT_TRUE(e);
    auto t = e->c()->_getTabloListe(false);
    ASSERT_EQ(t[0].satirlar.size(), 7);
    // The first five columns are fixed, so mid(5) starts at the booklet, which stands before the
    // courses.
    EXPECT_EQ(t[0].satirlar[0].mid(5), QStringList({Dil::inst().kitapcikTuru(), "Matematik", "Türkçe"}));
    EXPECT_EQ(t[0].satirlar[1][5], QStringLiteral("B"));
    EXPECT_EQ(t[0].satirlar[2][5], QString()) << "an index beyond the letters";
    EXPECT_EQ(t[0].satirlar[3][5], QStringLiteral("A"));

    // A general form heads its answers column with the answers text.
    kagitServis->cevapServis->optikForm.f = 1;
    // The booklet field was appended last, so this removes exactly that field and the answers
    // column moves back to index 5.
    kagitServis->cevapServis->optikForm.alanlar.pop_back();
    // With a single result left on each paper, the row ends in one answers cell instead of one per
    // course.
    for (const KagitPtr& k : kagitServis->kagitlar) {
        k->sonuclar.resize(1);
        k->sonuclar[0].e = 0;
    }
    t = e->c()->_getTabloListe(false);
    EXPECT_EQ(t[0].satirlar[0].mid(5), QStringList({Dil::inst().cevaplar()}));
    EXPECT_EQ(t[0].satirlar[1][5], QStringLiteral("AAABBBBBB "));
}

TEST_F(DisariAktarTest, OutputsChosen)
{
    auto* e = ac();
    ASSERT_TRUE(e);
    DisariAktarController& c = *e->c();

    // A class without papers: the four empty lines, and the success sound all the same.
    c.onSinifSecildi(QStringLiteral("12-Z"));
    QList<DosyaData> l = dosyalar(c);
    EXPECT_EQ(adlar(l), QStringList({"Deneme 1 12-Z.txt", "Deneme 1 12-Z.csv"}));
    // The fallback "x" makes a file without bytes fail the comparison instead of passing as empty.
    for (const DosyaData& d : l)
        EXPECT_EQ(d.bytes.value_or(QByteArray("x")), QByteArray("\n\n\n\n"));
    kosulGerceklesene([&] { return sesSayisi("olumlu") >= 1; }, 5000);
    EXPECT_EQ(sesSayisi("olumlu"), 1);
    // Back to all classes, so that the empty result below can only come from the settings and not
    // from a class without papers.
    c.onSinifSecildi(dil().tumu());

    // Nothing chosen: no file and the error.
    kagit::Ayar a;
    a.isTextDisaAktar(false);
    a.isCsvDisaAktar(false);
    // Drops what earlier runs reported, so the size check counts this run alone.
    ekran->bildirimler.clear();
    EXPECT_TRUE(dosyalar(c).isEmpty());
    ASSERT_EQ(ekran->bildirimler.size(), 1u);
    EXPECT_EQ(ekran->bildirimler[0].first, ServisBildirim::Tur::hata);
    EXPECT_EQ(ekran->bildirimler[0].second, dil().itemBulunmuyor(Dil::inst().kagit()));

    // An extension alone: the custom file alone, holding the text content; letters and digits only.
    c.onOzelUzantiDegisti(QStringLiteral("dat"));
    EXPECT_EQ(kagit::Ayar().disariAktarOzelUzanti(), QStringLiteral("dat"));
    l = dosyalar(c);
    EXPECT_EQ(adlar(l), QStringList({"Deneme 1.dat"}));
    EXPECT_TRUE(l[0].bytes->startsWith("\nSıra "));
    // Dots and slashes are dropped, so an extension cannot bring a path into the file name.
    EXPECT_EQ(DisariAktarController::ozelUzanti(QStringLiteral("../x/y.z")), QStringLiteral("xyz"));
    // Longer input is cut to 16 characters.
    EXPECT_EQ(DisariAktarController::ozelUzanti(QString(20, QLatin1Char('a'))), QString(16, QLatin1Char('a')));
    EXPECT_EQ(DisariAktarController::ozelUzanti(QStringLiteral("./")), QString());
}

TEST_F(DisariAktarTest, LayoutTable)
{
    // Fields by order value; widths cut and padded; width 0 an empty cell; a missing course result a
    // blank cell of its width, so the later fields keep their places.
    sakla({yerlesimYap(1, QStringLiteral("Okuyucu"),
                       {{2, 0, 1, 5}, {1, 0, 3, 8}, {5, fixture.turkceId, 2, 6}, {3, 0, 4, 0}, {5, 0, 5, 3},
                        {9, 0, 6, 4}, {3, 0, 7, 4}})
               ->toJsonText()});
    // Removes 707's Türkçe result, the missing course result of this test.
    kagit("707")->sonuclar.pop_back();
    kagit::Ayar().disariAktarOzelUzanti(QStringLiteral("dat"));
    auto* e = ac();
    ASSERT_TRUE(e);
    DisariAktarController& c = *e->c();
    ASSERT_EQ(c.yerlesimler.size(), 1u);
    c.onYerlesimSecildi(c.yerlesimler[0]);
    const QList<DosyaData> l = dosyalar(c);
    ASSERT_EQ(l.size(), 3);
    // The layout table has no heading row; only the leading and the three closing line breaks are
    // shared with the standard table.
    EXPECT_EQ(l[0].bytes.value_or(QByteArray()), QByteArray("\n"
                                                            "1010  AABB   Elovrut   AAA 10-A \n"
                                                            "1204  AAAAA  Avşerül   AAA 9-A  \n"
                                                            "202   BBBBB  Zuvrep Ç  ABB 10-A \n"
                                                            "305   AAABB  Dovizrav  AAA 9-A  \n"
                                                            "707          Övarbun   AAA      \n"
                                                            "912   AAAAB  Cavrelk   AAA 9-A  \n"
                                                            "\n\n\n"));
    EXPECT_EQ(l[1].bytes, l[0].bytes);
    EXPECT_TRUE(l[2].bytes->startsWith("\nSıra;Sınıf;")) << "the CSV keeps the standard table";

    // A stored width beyond the limit is cut to it.
    YerlesimAlanData genis{1, 0, 1, 99999999999};
    EXPECT_EQ(genis.getGenislik(), YerlesimAlanData::enBuyukGenislik);
}

TEST_F(DisariAktarTest, SaveShareAndTheLayoutScreens)
{
    const QString klasor = klasorlar.path() + QStringLiteral("/Secilen");
    QDir().mkpath(klasor);
    auto* e = ac();
    ASSERT_TRUE(e);
    DisariAktarController& c = *e->c();

    // Saving writes nothing itself here: it hands the files to the file screen as that screen's
    // argument.
    QCoro::waitFor(c.onKaydet());
    DosyaEkran* dosya = nullptr;
    kosulGerceklesene([&] { return (dosya = qobject_cast<DosyaEkran*>(ekran->nav.mevcut())) != nullptr; }, 10000);
    ASSERT_TRUE(dosya);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument ends in the assertion below.
    const auto* arg = std::any_cast<DosyaControllerArguments>(&dosya->controller()->argument());
    ASSERT_TRUE(arg);
    EXPECT_EQ(adlar(arg->dosyalar), QStringList({"Deneme 1.txt", "Deneme 1.csv"}));
    // The export screen must be on top again, with the work queued by the pop done, before the
    // share path is tried.
    ekran->nav.pop();
    kuyrukBosalana();

    // Cancelled folder: the warning, nothing written.
    kanal->cevapla(KanalAdlari::dosyaSecici, "klasorSec", [](const nlohmann::ordered_json&) { return nlohmann::ordered_json::array(); });
    ekran->bildirimler.clear();
    QCoro::waitFor(c.onPaylas());
    EXPECT_EQ(uyarilar(), QStringList({dil().islemGerceklestirilemedi()}));
    EXPECT_TRUE(QDir(klasor).entryList(QDir::Files).isEmpty());
    // Replaces the cancelling answer with one chosen path. After writing, the share path also asks
    // for the folder to be opened, so that call needs an answer too.
    kanal->cevapla(KanalAdlari::dosyaSecici, "klasorSec",
                   [klasor](const nlohmann::ordered_json&) { return nlohmann::ordered_json::array({klasor.toStdString()}); });
    kanal->cevapla(KanalAdlari::url, "klasorAc", [](const nlohmann::ordered_json&) { return nullptr; });
    QCoro::waitFor(c.onPaylas());
    QStringList yazilan = QDir(klasor).entryList(QDir::Files);
    // Sorted so that the comparison does not depend on the order of the directory listing.
    yazilan.sort();
    EXPECT_EQ(yazilan, QStringList({"Deneme 1.csv", "Deneme 1.txt"}));

    // Back from the layout screens no layout is chosen.
    sakla({yerlesimYap(1, QStringLiteral("Okuyucu"))->toJsonText()});
    // The layout was stored after the screen had loaded its list, so the list has to be read again
    // before one can be chosen.
    QCoro::waitFor(c.onYerlesimleriListele());
    c.onYerlesimSecildi(c.yerlesimler[0]);
    EXPECT_EQ(e->yerlesimSecici()->count(), 1);
    // The task is held and not awaited, because the layout screen has to be opened and popped
    // below while it is still running.
    auto git = c.onYerlesimEkle();
    Q_UNUSED(git);
    YerlesimListeEkran* liste = nullptr;
    kosulGerceklesene([&] { return (liste = qobject_cast<YerlesimListeEkran*>(ekran->nav.mevcut())) != nullptr; }, 10000);
    ASSERT_TRUE(liste);
    hazirBekle(liste);
    ekran->nav.pop();
    // The choice is cleared only after the pop has been noticed, so both conditions are polled
    // together.
    kosulGerceklesene([&] { return ekran->nav.mevcut() == e && !c.secilenYerlesim; }, 5000);
    EXPECT_EQ(ekran->nav.mevcut(), e);
    EXPECT_FALSE(c.secilenYerlesim);
    EXPECT_EQ(e->yerlesimSecici()->currentIndex(), -1);
}

TEST_F(DisariAktarTest, WithoutAnArgumentGoesBack)
{
    // Pushed directly because ac() would supply an argument.
    auto* e = qobject_cast<DisaAktarEkran*>(ekran->nav.push(DisariAktarController::rota));
    ASSERT_TRUE(e);
    // The screen leaves by itself and may be destroyed by then, so its pointer is only compared
    // and not used.
    kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 5000);
    EXPECT_NE(ekran->nav.mevcut(), e);
    EXPECT_TRUE(ekran->metinler().contains(QStringLiteral("DisariAktarControllerArgument null")));
}

// The images PDF, read back with the poppler tools.
class ResimPdfTest : public DisariAktarTest {
protected:
    void SetUp() override
    {
        DisariAktarTest::SetUp();
        kagit::Ayar a;
        a.isTextDisaAktar(false);
        a.isCsvDisaAktar(false);
        // Must follow the base SetUp, which turns image export off. With text and CSV off as well,
        // a run yields only the PDF.
        a.isResimDisaAktar(true);
    }
    // A blue sheet photo for the paper, as a read paper keeps it.
    void fotografYaz(const KagitPtr& k, QSize boyut = QSize(310, 438))
    {
        QImage r(boyut, QImage::Format_RGB32);
        r.fill(QColor(0, 0, 255));
        // The format is named, so the file is JPEG whatever extension the path has. A failing
        // ASSERT ends only this helper, not the calling test.
        ASSERT_TRUE(r.save(*KagitServis::getKagitKaliciOrijinalResimYol(*k), "JPEG"));
    }
    // Writes the PDF to one fixed path, so a later call replaces the file of an earlier one. The
    // file is closed when the function returns, which flushes it before a tool opens it.
    QString pdfYaz(const DosyaData& d)
    {
        const QString yol = klasorlar.path() + QStringLiteral("/cikti.pdf");
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.bytes.value_or(QByteArray()));
        return yol;
    }
    // Runs a tool and returns its standard output. A program that cannot start or takes longer
    // than 30 seconds fails the expectation, and the output is then whatever had arrived.
    static QString calistir(const QString& program, const QStringList& arg)
    {
        QProcess p;
        p.start(program, arg);
        EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Counts the threads of this process, which Linux lists as one directory each under
    // /proc/self/task.
    static int threadSayisi() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }
};

TEST_F(ResimPdfTest, APagePerPaperWithItsCaptionAndPicture)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    // 1204 stays without a photo, so five pictures are expected on six pages.
    for (const KagitPtr& k : kagitServis->kagitlar)
        if (k->f != QStringLiteral("1204"))
            fotografYaz(k);
    // 707: net 10 + (-1.25) + 2.75 = 11.5 at 0 decimals.
    kagit("707")->sonuclar[1].l = 1.5;
    kagit::Ayar().ondalikliSayiBasamakAdedDisariAktar(0);
    auto* e = ac();
    ASSERT_TRUE(e);
    // Taken after the screen has opened, so that the threads it needs belong to the baseline.
    const int once = threadSayisi();
    const QList<DosyaData> l = dosyalar(*e->c());
    ASSERT_EQ(adlar(l), QStringList({"Deneme 1 " + Dil::inst().kagitlar() + ".pdf"}));
    // The worker thread ends shortly after the result arrives, so give it time before comparing.
    kosulGerceklesene([&] { return threadSayisi() <= once; }, 10000);
    EXPECT_EQ(threadSayisi(), once) << "the export's worker is stopped";
    const QString yol = pdfYaz(l[0]);
    // The line break in the pattern makes sure that the page count is exactly 6.
    EXPECT_TRUE(calistir("pdfinfo", {yol}).contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n"))));

    const QString metin = calistir("pdftotext", {"-layout", yol, "-"});
    const QStringList sira = {"1010", "1204", "202", "305", "707", "912"};
    // Each search starts where the previous number was found, so the numbers must also appear in
    // this order. A number that is not found gives -1, which fails even at position 0.
    qsizetype konum = 0;
    for (const QString& n : sira) {
        const qsizetype i = metin.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n)), konum);
        EXPECT_GT(i, konum - 1) << n.toStdString();
        konum = i;
    }
    // pdftotext ends each page with a form feed, so index 4 is the fifth page, that of 707.
    const QStringList sayfalar = metin.split(QLatin1Char('\f'));
    ASSERT_GE(sayfalar.size(), 6);
    const QString sayfa707 = sayfalar[4];
    EXPECT_TRUE(sayfa707.contains(QRegularExpression(QStringLiteral("^\\s*707 Övarbun Yıvdıztop"), QRegularExpression::MultilineOption)))
        << sayfa707.toStdString();
    EXPECT_TRUE(sayfa707.contains(DilGenel::inst().net() + QStringLiteral(" : 12.0"))) << "11.5 at 0 decimals";
    EXPECT_TRUE(sayfa707.contains(Dil::inst().dogru() + QStringLiteral(" : 10")));
    EXPECT_TRUE(sayfalar[0].contains(QStringLiteral("Deneme 1"))) << "the exam's name heads the page";

    // The typed paper (1204, the second page) has no picture.
    const QString resimler = calistir("pdfimages", {"-list", yol});
    QList<int> sayfaNo;
    // The first two lines of the listing are headings and the first column is the page number; the
    // size check skips the empty last line.
    for (const QString& satir : resimler.split(QLatin1Char('\n')).mid(2))
        if (const QStringList p = satir.simplified().split(QLatin1Char(' ')); p.size() > 3)
            sayfaNo << p[0].toInt();
    EXPECT_EQ(sayfaNo, QList<int>({1, 3, 4, 5, 6}));

    // The picture stands inside the 12.6 x 17.82 cm box centred across the page.
    calistir("pdftoppm", {"-f", "1", "-l", "1", "-r", "30", "-png", yol, klasorlar.path() + "/s"});
    QImage r(klasorlar.path() + "/s-1.png");
    ASSERT_FALSE(r.isNull());
    const double px = r.width() / 21.0;  // pixels per cm
    // Takes a point in centimetres from the top left corner. The colour limits are loose because
    // JPEG and the scaling change the pure blue slightly.
    const auto mavi = [&](double x, double y) {
        const QColor c = r.pixelColor(int(x * px), int(y * px));
        return c.blue() > 200 && c.red() < 80;
    };
    // A 12.6 cm box centred on a 21 cm page runs from 4.2 to 16.8 cm, so 3.0 and 18.0 lie outside
    // it while 4.5 and 16.5 below lie just inside.
    EXPECT_TRUE(mavi(10.5, 14.0)) << "the middle of the box";
    EXPECT_FALSE(mavi(3.0, 14.0)) << "left of the box";
    EXPECT_FALSE(mavi(18.0, 14.0)) << "right of the box";
    // 310 x 438 keeps its proportions: 12.6 cm wide would be 17.8 cm high, so it fills the box's width.
    EXPECT_TRUE(mavi(4.5, 14.0));
    EXPECT_TRUE(mavi(16.5, 14.0));
}

TEST_F(ResimPdfTest, ClassInTheNameAndFailuresKeepTheOtherFiles)
{
    auto* e = ac();
    ASSERT_TRUE(e);
    DisariAktarController& c = *e->c();
    c.onSinifSecildi(QStringLiteral("9-A"));
    QList<DosyaData> l = dosyalar(c);
    EXPECT_EQ(adlar(l), QStringList({"Deneme 1 9-A " + Dil::inst().kagitlar() + ".pdf"}));

    // No worker can start: no PDF, the text file still made, no message of its own.
    kagit::Ayar().isTextDisaAktar(true);
    // The block is process-wide, so it is lifted again right after the run, before anything is
    // checked.
    Isolate::setBaslatmaEngeli(true);
    ekran->bildirimler.clear();
    l = dosyalar(c);
    Isolate::setBaslatmaEngeli(false);
    EXPECT_EQ(adlar(l), QStringList({"Deneme 1 9-A.txt"}));
    EXPECT_TRUE(ekran->bildirimler.empty());

    // An unreadable stored picture: the page keeps its caption, the document is still made.
    QFile bozuk(*KagitServis::getKagitKaliciOrijinalResimYol(*kagit("912")));
    ASSERT_TRUE(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("bu bir resim degil");
    bozuk.close();
    // With text off again, the one expected file can only be the PDF.
    kagit::Ayar().isTextDisaAktar(false);
    l = dosyalar(c);
    EXPECT_EQ(l.size(), 1);
}

TEST_F(ResimPdfTest, FormPreviewModeDrawsTheFormOnEveryPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    kagit::Ayar().isFormOnizlemeModu(true);
    auto* e = ac();
    ASSERT_TRUE(e);
    const std::optional<QByteArray> resim = QCoro::waitFor(kagitServis->getKagitResim(false, *kagit("305")));
    ASSERT_TRUE(resim);
    EXPECT_TRUE(resim->startsWith("\x89PNG"));
    // The key's options are dotted green on the drawn form.
    const QImage cizilen = QImage::fromData(*resim);
    int yesil = 0;
    for (int y = 0; y < cizilen.height(); ++y)
        for (int x = 0; x < cizilen.width(); ++x)
            if (cizilen.pixel(x, y) == 0xFF00FF00)
                ++yesil;
    EXPECT_GT(yesil, 0);
    e->c()->onSinifSecildi(QStringLiteral("10-A"));
    const QList<DosyaData> l = dosyalar(*e->c());
    ASSERT_EQ(l.size(), 1);
    const QString resimler = calistir("pdfimages", {"-list", pdfYaz(l[0])});
    QList<int> sayfaNo;
    for (const QString& satir : resimler.split(QLatin1Char('\n')).mid(2))
        if (const QStringList p = satir.simplified().split(QLatin1Char(' ')); p.size() > 3)
            sayfaNo << p[0].toInt();
    // This test writes no photos, so the pictures of 1010 and 202 are the drawn forms.
    EXPECT_EQ(sayfaNo, QList<int>({1, 2}));
}

// A paper read with the exam's form shows its marks and the key on its page; a photo without a
// form comes as it was.
TEST_F(ResimPdfTest, SheetsCarryThePaintedMarks)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    for (const QString& n : {QStringLiteral("202"), QStringLiteral("305")}) {
        const KagitPtr k = kagit(n);
        ASSERT_TRUE(k);
        // 305 refers to the exam's form, while 0 leaves 202 without one.
        k->k = n == QStringLiteral("305") ? kagitServis->cevapServis->optikForm.a : 0;
        // On a plain white photo any green found later must have been painted by the export.
        QImage beyaz(1100, 780, QImage::Format_RGB32);
        beyaz.fill(Qt::white);
        ASSERT_TRUE(beyaz.save(*KagitServis::getKagitKaliciOrijinalResimYol(*k), "JPEG"));
    }
    auto* e = ac();
    ASSERT_TRUE(e);
    e->c()->onSinifSecildi(QStringLiteral("10-A"));
    QList<DosyaData> l = dosyalar(*e->c());
    ASSERT_EQ(l.size(), 1);
    // Renders one page at 100 dpi and counts its clearly green pixels. The limits leave room for
    // smoothed edges and compression.
    const auto renkliSayisi = [&](const DosyaData& d, int sayfa) {
        const QString yol = pdfYaz(d);
        const QString on = klasorlar.path() + QStringLiteral("/p%1").arg(sayfa);
        calistir("pdftoppm", {"-f", QString::number(sayfa), "-l", QString::number(sayfa), "-r", "100", "-png", yol, on});
        const QDir klasor(klasorlar.path());
        // pdftoppm pads the page number to the length of the document's page count, so the name is
        // matched with a wildcard.
        const QStringList bulunan = klasor.entryList({QStringLiteral("p%1-*.png").arg(sayfa)});
        EXPECT_EQ(bulunan.size(), 1);
        const QImage r(klasor.filePath(bulunan.value(0)));
        int yesil = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QColor c = r.pixelColor(x, y);
                if (c.green() > 180 && c.red() < 110 && c.blue() < 110)
                    ++yesil;
            }
        return yesil;
    };
    // Class 10-A: 1010 then 202, both photographed; 1010 keeps form 0 too.
    EXPECT_EQ(renkliSayisi(l[0], 2), 0) << "202: the photo as it was";
    e->c()->onSinifSecildi(QStringLiteral("9-A"));
    l = dosyalar(*e->c());
    ASSERT_EQ(l.size(), 1);
    // Class 9-A: 1204, 305, 912.
    EXPECT_GT(renkliSayisi(l[0], 2), 0) << "305: rings and key dots on the photo";
}

TEST_F(ResimPdfTest, RightToLeftCaption)
{
    auto* e = ac();
    ASSERT_TRUE(e);
    // The caption can be built without papers or a PDF run: the creator needs only the decimal
    // places and the exam's name.
    ResimOlarakDisariAktarPdfOlusturucu o(std::nullopt, {}, 2, QStringLiteral("Deneme 1"));
    const KagitEntity k = *kagit("305");
    const QString soldan = o.getBaslik(k);
    EXPECT_TRUE(soldan.startsWith(QStringLiteral("9-A 305 Dovizrav Ekvürop"))) << soldan.toStdString();
    // The text direction is shared by the whole process, so it is set back right after the caption
    // is built.
    GenelAyar::inst().ayarServis().setMetinYonu(2);
    const QString sagdan = o.getBaslik(k);
    GenelAyar::inst().ayarServis().setMetinYonu(0);
    EXPECT_TRUE(sagdan.contains(QStringLiteral("Dovizrav Ekvürop 305 9-A"))) << sagdan.toStdString();
    EXPECT_LT(sagdan.indexOf(DilGenel::inst().puan()), sagdan.indexOf(Dil::inst().dogru())) << "groups reversed";
}

class DisariAktarPencereTest : public DisariAktarTest {
protected:
    // Moves the navigator into a real window that is shown and active, since key events need the
    // focus. The blank screen opened last gives the export screen something to go back to.
    void SetUp() override
    {
        DisariAktarTest::SetUp();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        // Screens are closed and the navigator returns to the environment's own container while
        // the window still exists; it is destroyed only after TearDown.
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        DisariAktarTest::TearDown();
    }
    UygulamaKoku kok;
};

TEST_F(DisariAktarPencereTest, OpensByRouteAndTheControlsWriteTheSettings)
{
    auto* e = ac();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    ASSERT_EQ(e->sinifSecici()->count(), 4);
    EXPECT_EQ(e->sinifSecici()->currentText(), dil().tumu());
    // The dot and the slash are filtered out while typing, and the setting is stored without a
    // separate confirmation.
    QTest::keyClicks(e->uzantiAlani(), QStringLiteral("d.a/t"));
    EXPECT_EQ(e->uzantiAlani()->text(), QStringLiteral("dat"));
    EXPECT_EQ(kagit::Ayar().disariAktarOzelUzanti(), QStringLiteral("dat"));
    // Buttons without visible text need an accessible name for screen readers; hidden ones are
    // left out.
    for (auto* d : e->findChildren<QToolButton*>())
        if (d->isVisible()) {
            EXPECT_FALSE(d->accessibleName().isEmpty()) << d->objectName().toStdString();
        }
    QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("kaydet")), Qt::LeftButton);
    kosulGerceklesene([&] { return qobject_cast<DosyaEkran*>(ekran->nav.mevcut()) != nullptr; }, 5000);
    EXPECT_TRUE(qobject_cast<DosyaEkran*>(ekran->nav.mevcut()));
    ekran->nav.pop();
    kuyrukBosalana();
    // Escape must leave the screen like the back button. From here on the pointer is only
    // compared.
    QTest::keyClick(e, Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 5000);
    EXPECT_NE(ekran->nav.mevcut(), e);
}

}  // namespace
