/*
 * Checks the class comparison, T score and Z score reports, first by their tables and charts, then
 * by the files they write. Papers reach a report through the paper service it is built on, either
 * from a fixture exam in a temporary database or made by hand for edge cases. A changed setting or
 * paper shows in `tablolar` and `grafikler` only after `setIcerik` has been awaited again. The T
 * and Z reports share their stored settings, so a change made through one carries over to the
 * other and to the steps that follow it in a test. The file tests open each report from the menu
 * and go through the settings screen.
 */
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sinav::net::SiniflariKarsilastirRapor;
using sinav::net::TPuanRapor;
using sinav::net::ZPuanRapor;

// A column of the student or class rows.
QStringList sutun(const TabloData& t, int i)
{
    QStringList l;
    // Row 0 holds the column headers, so the data starts at 1.
    for (int r = 1; r < t.satirlar.size(); ++r)
        l << t.satirlar[r][i];
    return l;
}

// `TearDown` closes the database before the members are destroyed, so the temporary folder is
// removed only after the database in it is closed.
class SinifKarsilastirZtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        fixture = SinavFixture::deneme1();
        // Awaited, so that the papers are in the service before a test builds a report on it.
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(fixture.sinav)));
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    SinavFixture fixture;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

// One paper of one course with the given class, points and net; counts as given.
KagitPtr ztKagit(const std::optional<QString>& sinif, double puan, double net = 0, int64_t d = 0, int64_t y = 0,
                 int64_t b = 0)
{
    auto p = std::make_shared<KagitEntity>();
    p->e = sinif;
    // Derived from the points so that papers with different points get different values: 10 points
    // give 6000 and -0.4 give 4960. The offset keeps the number from going below zero down to -50
    // points. Tests that depend on the order of papers set it themselves.
    p->f = QString::number(int(puan * 100) + 5000);
    SonucEntity s;
    s.e = 1;
    s.g = d;
    s.h = y;
    s.k = b;
    s.l = net;
    s.m = puan;
    p->sonuclar = {s};
    return p;
}

// Runs one report object through a chain of settings. Each change stays in force for the later
// steps, so the expected texts depend on the order of the blocks.
TEST_F(SinifKarsilastirZtTest, ClassComparisonFigures)
{
    SiniflariKarsilastirRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u) << "one table per course";
    const TabloData mat = r.tablolar[0];
    EXPECT_EQ(mat.basliklar.size(), 1);
    // The columns are number, class, correct, wrong, blank, net and points.
    EXPECT_EQ(mat.satirlar[1], (QStringList{"1", "9-A", "6.3", "1.3", "2.3", "6.0", "60.0"}));
    // The 2.5 is the mean of -10 and 15 points. Negatives enter the mean as they are and the
    // display rule acts on the result; zeroing the student first would give 7.5.
    EXPECT_EQ(mat.satirlar[2], (QStringList{"2", "10-A", "2.0", "7.0", "1.0", "0.3", "2.5"}));
    EXPECT_EQ(mat.satirlar[3], (QStringList{"3", "", "10.0", "0.0", "0.0", "10.0", "100.0"}));
    // The course's own figures over its six students, not the mean of the class rows.
    EXPECT_EQ(mat.ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "5.5", "3.0", "1.5", "4.8", "47.5"}));
    // The averages above as shares of the course's 10 questions: 5.5 correct is 55 percent, and
    // the unrounded net of 4.75 is 47.5 percent.
    EXPECT_EQ(mat.ozetSatirlar[2],
              (QStringList{DilGenel::inst().yuzde(), "%55.0", "%30.0", "%15.0", "%47.5", "%47.5"}));
    const GrupData g = r.grafikler[0];
    // The axis ends at the question count while the chart shows counts, and at 100 once the data
    // type is percent, as checked further down.
    EXPECT_EQ(g.maxY, 10);
    EXPECT_EQ(g.pastaMax, 100);
    EXPECT_EQ(g.altEtiketler, (QStringList{"9-A", "10-A", ""}));
    ASSERT_EQ(g.seriler.size(), 3);
    // The chart takes the rounded figures of the table, 6.3 and not 6.3333.
    EXPECT_EQ(g.seriler[0].degerler, (QList<double>{6.3, 2.0, 10.0}));
    EXPECT_TRUE(g.baslik.endsWith(QStringLiteral(" (") + DilGenel::inst().adet() + ")")) << g.baslik.toStdString();

    // Rounded to 2 places first: 9-A's 6.3333 correct answers.
    struct Durum {
        int basamak;
        const char* dogru;
    };
    for (const Durum& c : {Durum{0, "6"}, Durum{1, "6.3"}, Durum{3, "6.330"}}) {
        r.setOndalikliSayiBasamakAded(c.basamak);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[0].satirlar[1][2], c.dogru) << c.basamak;
    }
    // Back to one decimal, which the percent texts below expect.
    r.setOndalikliSayiBasamakAded(1);

    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    // 6.3333 of 10 questions is 63.3 percent. The points column gets the sign as well, although
    // its number stays the same.
    EXPECT_EQ(r.tablolar[0].satirlar[1][2], "%63.3");
    EXPECT_EQ(r.tablolar[0].satirlar[3][6], "%100.0");
    EXPECT_EQ(r.grafikler[0].maxY, 100);
    EXPECT_EQ(r.grafikler[0].pastaMax, 100);
    r.setYuzdeGorunumType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[1][2], "63.3");
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[2][1], "55.0") << "the summary's sign goes too";

    // Chart type 4 turns the data round: one series per class, named after it, with the class's
    // average points as its single value.
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.grafikler[0].seriler.size(), 3);
    EXPECT_EQ(r.grafikler[0].seriler[0].ad, "9-A");
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{60});
}

// The papers go straight into the service, so no database is opened. The settings environment is
// declared first and therefore outlives the service and the report.
TEST(SinifKarsilastirEdgeTest, PaletteSortAndNegatives)
{
    TestAyarOrtami ayarlar;
    auto k = std::make_shared<KagitServis>();
    // Eight classes: the eighth pie takes the first colours again.
    for (int i = 1; i <= 8; ++i)
        k->kagitlar.push_back(ztKagit(QStringLiteral("%1-A").arg(i), 10.0 * i));
    SiniflariKarsilastirRapor r(k);
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.grafikler[0].seriler.size(), 8);
    // The palette repeats after seven colours: index 7 gives 7 % 7 = 0, the first one.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r.grafikler[0].seriler[i].renkGrup, RenkGrup::renkGrupListe()[i % 7]) << i;
    EXPECT_EQ(r.grafikler[0].seriler[7].renkGrup, RenkGrup::kirmizi());

    // Sort "3" descending: the class of the highest average points first, in table and chart.
    r.setSiralamaTuru("3");
    r.setSiralamaYonType(1);
    // Leaves the pie, because the chart's order is read from the bottom labels below.
    r.setGrafikType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(sutun(r.tablolar[0], 1),
              (QStringList{"8-A", "7-A", "6-A", "5-A", "4-A", "3-A", "2-A", "1-A"}));
    EXPECT_EQ(r.grafikler[0].altEtiketler->first(), "8-A");

    // A negative class net: 0 under -14 = 1, itself under 0, in rows and summary alike.
    k->kagitlar = {ztKagit(QStringLiteral("9-A"), 0, -0.4, 0, 2, 0)};
    struct Durum {
        int negatif;
        const char* net;
    };
    // The report holds the same service, so the papers replaced above are picked up at the next
    // build. With one student the class and course averages are both -0.4.
    for (const Durum& c : {Durum{1, "0.0"}, Durum{0, "-0.4"}}) {
        r.setNegatifPuanType(c.negatif);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[0].satirlar[1][5], c.net) << c.negatif;
        // The net is at 4 here and at 5 in the rows, because a summary row has one label where a
        // class row has a number and a class.
        EXPECT_EQ(r.tablolar[0].ozetSatirlar[1][4], c.net) << c.negatif;
    }
    // The report was filled a moment ago, so this also checks that a build without papers clears
    // the old tables and charts.
    k->kagitlar.clear();
    QCoro::waitFor(r.setIcerik());
    EXPECT_TRUE(r.tablolar.liste().empty() && r.grafikler.liste().empty()) << "no papers: nothing";
}

TEST_F(SinifKarsilastirZtTest, TAndZScores)
{
    TPuanRapor t(kagitServis);
    ZPuanRapor z(kagitServis);
    QCoro::waitFor(t.setIcerik());
    QCoro::waitFor(z.setIcerik());
    // Two courses with three groups each: 9-A, 10-A and the paper without a class.
    ASSERT_EQ(t.tablolar.size(), 6u);
    // Matematik 9-A by number: 305 (80 points), 912 (60), 1204 (40); mean 60, sample sd 20.
    EXPECT_EQ(t.tablolar[0].satirlar[0][5], Dil::inst().tPuani());
    EXPECT_EQ(z.tablolar[0].satirlar[0][5], Dil::inst().zPuani());
    EXPECT_EQ(sutun(t.tablolar[0], 4), (QStringList{"80.0", "60.0", "40.0"}));
    // z is the distance from the mean in standard deviations and T is 50 + 10 * z: for 80 points
    // (80 - 60) / 20 = 1, so T is 60.
    EXPECT_EQ(sutun(t.tablolar[0], 5), (QStringList{"60.0", "50.0", "40.0"}));
    EXPECT_EQ(sutun(z.tablolar[0], 5), (QStringList{"1.0", "0.0", "-1.0"})) << "z keeps its sign under -14 = 1";
    // 10-A: 202 (-10) and 1010 (15): sample sd 17.68, a population one would give +-1.0.
    EXPECT_EQ(sutun(z.tablolar[1], 5), (QStringList{"-0.7", "0.7"}));
    // T comes from the unrounded z: 12.5 / 17.68 = 0.7071 gives 57.1, where the shown 0.7 would
    // give 57.0.
    EXPECT_EQ(sutun(t.tablolar[1], 5), (QStringList{"42.9", "57.1"}));
    // The first student's score was worked out from -10 points even though the cell shows 0.0; the
    // display rule does not reach the calculation.
    EXPECT_EQ(sutun(z.tablolar[1], 4), (QStringList{"0.0", "15.0"})) << "points follow -14";
    // P6 alone.
    EXPECT_EQ(sutun(z.tablolar[2], 5), QStringList{"0.0"});
    EXPECT_EQ(sutun(t.tablolar[2], 5), QStringList{"50.0"});
    EXPECT_EQ(t.tablolar[0].ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "60.0", "50.0"}));
    EXPECT_EQ(z.tablolar[0].ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "60.0", "0.0"}));
    EXPECT_EQ(t.grafikler[0].minY, 30);
    EXPECT_EQ(t.grafikler[0].maxY, 80);
    EXPECT_EQ(z.grafikler[0].minY, -3);
    EXPECT_EQ(z.grafikler[0].maxY, 3);
    EXPECT_EQ(z.grafikler[0].seriler[0].degerler, (QList<double>{1, 0, -1}));
    EXPECT_EQ(t.grafikler[0].baslik, "Matematik 9-A");

    // Grouping off (shared by both): mean 47.5, sample sd 40.96 over the course; P6 last by number.
    t.setGruplandirmaType(0);
    QCoro::waitFor(t.setIcerik());
    QCoro::waitFor(z.setIcerik());
    ASSERT_EQ(t.tablolar.size(), 2u);
    // The papers are ordered by number as numbers: 202, 305, 707, 912, 1010, 1204. That puts 707
    // in row 3, where an order by text would put it in row 5.
    EXPECT_EQ(t.tablolar[0].satirlar[3][1], "707");
    EXPECT_EQ(t.tablolar[0].satirlar[3][5], "62.8");
    // (100 - 47.5) / 40.96 = 1.28, shown as 1.3 here and as 62.8 in the T report.
    EXPECT_EQ(z.tablolar[0].satirlar[3][5], "1.3");
    EXPECT_EQ(t.tablolar[0].satirlar[1][2], "10-A") << "the class column keeps each paper's class";
    EXPECT_EQ(t.grafikler[0].baslik, "Matematik ") << "the course and a blank";
    // Grouping goes back on for both reports, since the later checks index the tables by class
    // again.
    t.setGruplandirmaType(1);

    // Pie: the mean score.
    t.setGrafikType(4);
    QCoro::waitFor(t.setIcerik());
    QCoro::waitFor(z.setIcerik());
    EXPECT_EQ(t.grafikler[0].seriler[0].degerler, QList<double>{50});
    EXPECT_EQ(z.grafikler[0].seriler[0].degerler, QList<double>{0});
    EXPECT_EQ(t.grafikler[0].pastaMax, 100);

    // The T report's negatives rule still holds (T below 0 only under z = -5); the Z report's
    // points follow it, its scores do not.
    t.setNegatifPuanType(0);
    // Only the Z report is rebuilt after the change made through the T report, which shows that it
    // reads the shared setting.
    QCoro::waitFor(z.setIcerik());
    EXPECT_EQ(sutun(z.tablolar[1], 4), (QStringList{"-10.0", "15.0"}));
    EXPECT_EQ(sutun(z.tablolar[1], 5), (QStringList{"-0.7", "0.7"}));

    // Data type and percent sign change neither report.
    QCoro::waitFor(t.setIcerik());
    // A copy, because the next build replaces the report's tables. The build just before it brings
    // the T report up to date with the negatives setting, so that only the two settings below can
    // make a difference.
    const auto once = t.tablolar.liste();
    t.setDataType(1);
    t.setYuzdeGorunumType(1);
    QCoro::waitFor(t.setIcerik());
    ASSERT_EQ(t.tablolar.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_EQ(t.tablolar[i].satirlar, once[i].satirlar);
}

TEST(ZtPuanEdgeTest, DecimalsSortAndSettingsShared)
{
    TestAyarOrtami ayarlar;
    auto k = std::make_shared<KagitServis>();
    // z = +-0.625 for the points -1 and 1 beside -c and c with c^2 = 2.84: T 43.75 and 56.25.
    const double c = std::sqrt(2.84);
    k->kagitlar = {ztKagit(QStringLiteral("9-A"), -1), ztKagit(QStringLiteral("9-A"), 1),
                   ztKagit(QStringLiteral("9-A"), -c), ztKagit(QStringLiteral("9-A"), c)};
    // Numbers in list order keep the points -1 and 1 in rows 1 and 2. The numbers made from the
    // points would put -c first.
    for (int i = 0; i < 4; ++i)
        k->kagitlar[size_t(i)]->f = QString::number(i + 1);
    TPuanRapor t(k);
    t.setOndalikliSayiBasamakAded(0);
    QCoro::waitFor(t.setIcerik());
    // 43.75 rounded once. A z already rounded to -1 for display would give 40 here.
    EXPECT_EQ(t.tablolar[0].satirlar[1][5], "44");
    EXPECT_EQ(t.tablolar[0].satirlar[2][5], "56");
    ZPuanRapor z(k);
    EXPECT_EQ(z.ondalikliSayiBasamakAded(), 0) << "group 32 is shared";
    QCoro::waitFor(z.setIcerik());
    EXPECT_EQ(z.tablolar[0].satirlar[1][5], "-1");
    EXPECT_EQ(z.tablolar[0].ozetSatirlar[1][2], "0");

    // Sort "3" descending: students by points, so by score.
    z.setSiralamaTuru("3");
    z.setSiralamaYonType(1);
    // Sorting and decimals are set through the Z report and checked on the T report, which is the
    // one rebuilt.
    z.setOndalikliSayiBasamakAded(2);
    QCoro::waitFor(t.setIcerik());
    QStringList skorlar;
    for (int r = 1; r < t.tablolar[0].satirlar.size(); ++r)
        skorlar << t.tablolar[0].satirlar[r][5];
    // The outer two are 50 plus and minus 10 * 1.6852 / 1.6, which is 10.53.
    EXPECT_EQ(skorlar, (QStringList{"60.53", "56.25", "43.75", "39.47"}));

    // Data settings: nine rows in T, eight in Z, six in the comparison.
    const std::pair<MorvenaRaporBase*, size_t> durumlar[] = {{&t, 9}, {&z, 8}};
    for (const auto& [r, n] : durumlar) {
        AyarWidgetListe l = r->getDataAyarlari();
        EXPECT_EQ(l.size(), n);
        // The rows are handed over without an owner here, so each list is deleted after counting.
        qDeleteAll(l);
    }
    SiniflariKarsilastirRapor s(k);
    AyarWidgetListe l = s.getDataAyarlari();
    EXPECT_EQ(l.size(), 6u);
    qDeleteAll(l);
}

}

namespace {

// The three reports opened from the menu in a window; files through the settings screen.
class SinifKarsilastirZtDosyaTest : public SinifKarsilastirZtTest {
protected:
    void SetUp() override
    {
        // The base opens the database and makes the exam that the menu is opened with, so it has
        // to run first. The language is loaded before the menu exists, because the expected file
        // texts are Turkish.
        SinifKarsilastirZtTest::SetUp();
        sinav_rapor_test::turkceYukle();
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        SinavRaporEkran::kaydet();
        RaporAyarEkran::rotaKaydet();
        ortam.bosEkranAc();
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{fixture.sinav});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(menu);
        // The menu loads papers into a service of its own after it has opened, so the tests wait
        // for that one and not for the fixture's.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    }
    // A member of the derived class is destroyed before those of the base, so the screens close
    // while the settings environment still exists.
    EkranTestOrtami ortam;
};

// One table of the CSV: its title line, the header row, the hand-written rows, the gap.
QByteArray ztCsvTablo(const char* baslik, const char* sutunlar, std::initializer_list<const char*> satirlar)
{
    QByteArray b = QByteArray(baslik) + "\n" + sutunlar + "\n";
    for (const char* s : satirlar)
        b += QByteArray(s) + "\n";
    // Each row has already ended its own line, so these are three empty lines, and they follow the
    // last table as well.
    return b + "\n\n\n";
}

TEST_F(SinifKarsilastirZtDosyaTest, FilesOfTheThreeReports)
{
    const char* sinifSutun = "No;Sınıf;D;Y;B;Net;Puan";
    const QByteArray karsilastirma =
        ztCsvTablo("Matematik ", sinifSutun,
                   {"1;9-A;6.3;1.3;2.3;6.0;60.0", "2;10-A;2.0;7.0;1.0;0.3;2.5", "3;;10.0;0.0;0.0;10.0;100.0"}) +
        ztCsvTablo("Türkçe ", sinifSutun,
                   {"1;9-A;4.0;1.0;0.0;3.8;15.0", "2;10-A;1.0;3.5;0.5;0.1;0.5", "3;;0.0;0.0;5.0;0.0;0.0"});
    // Builds the whole CSV of a score report. The T and Z files differ only in the header and the
    // last column, so names, numbers and points are written once and the scores are passed in per
    // course and class.
    auto skorCsv = [](const char* sutunlar, const char* m9[3], const char* m10[2], const char* m, const char* t9[3],
                      const char* t10[2], const char* t) {
        auto s = [](const char* bas, const char* skor) { return QByteArray(bas) + skor; };
        const QByteArray r[] = {
            s("1;305;9-A;Dovizrav Ekvürop;80.0;", m9[0]), s("2;912;9-A;Cavrelk Dimorvu;60.0;", m9[1]),
            s("3;1204;9-A;Avşerül Rovaka;40.0;", m9[2]), s("1;202;10-A;Zuvrep Çorivvot;0.0;", m10[0]),
            s("2;1010;10-A;Elovrut Şuvirağpu;15.0;", m10[1]), s("1;707;;Övarbun Yıvdıztop;100.0;", m),
            s("1;305;9-A;Dovizrav Ekvürop;10.0;", t9[0]), s("2;912;9-A;Cavrelk Dimorvu;15.0;", t9[1]),
            s("3;1204;9-A;Avşerül Rovaka;20.0;", t9[2]), s("1;202;10-A;Zuvrep Çorivvot;0.0;", t10[0]),
            s("2;1010;10-A;Elovrut Şuvirağpu;6.0;", t10[1]), s("1;707;;Övarbun Yıvdıztop;0.0;", t)};
        // The course and the class stand in separate title cells, each with a blank after it;
        // without a class the second cell is fully empty.
        return ztCsvTablo("Matematik ;9-A ", sutunlar, {r[0], r[1], r[2]}) +
               ztCsvTablo("Matematik ;10-A ", sutunlar, {r[3], r[4]}) +
               ztCsvTablo("Matematik ;", sutunlar, {r[5]}) +
               ztCsvTablo("Türkçe ;9-A ", sutunlar, {r[6], r[7], r[8]}) +
               ztCsvTablo("Türkçe ;10-A ", sutunlar, {r[9], r[10]}) + ztCsvTablo("Türkçe ;", sutunlar, {r[11]});
    };
    const char* tM9[] = {"60.0", "50.0", "40.0"};
    // Serves both courses: with two students the scores are 0.7071 deviations either side of the
    // mean whatever the gap between them, and 202 is the lower one in both.
    const char* tM10[] = {"42.9", "57.1"};
    // In Türkçe the points rise with the student number, 10, 15 and 20, so the scores run the
    // other way from Matematik.
    const char* tT9[] = {"40.0", "50.0", "60.0"};
    const char* zM9[] = {"1.0", "0.0", "-1.0"};
    const char* zM10[] = {"-0.7", "0.7"};
    const char* zT9[] = {"-1.0", "0.0", "1.0"};
    const QByteArray tCsv =
        skorCsv("No;Öğrenci Numarası;Sınıf;Ad Soyad;Puan;T Puanı", tM9, tM10, "50.0", tT9, tM10, "50.0");
    const QByteArray zCsv =
        skorCsv("No;Öğrenci Numarası;Sınıf;Ad Soyad;Puan;Z Puanı", zM9, zM10, "0.0", zT9, zM10, "0.0");

    const QStringList sinifSira = {"Matematik", "9-A", "10-A", "Türkçe", "9-A", "10-A"};
    // Not every student is listed again under Türkçe; the texts only have to follow one another,
    // with others allowed in between.
    const QStringList ogrenciSira = {"Matematik 9-A", "Dovizrav Ekvürop", "Cavrelk Dimorvu", "Avşerül Rovaka",
                                     "Matematik 10-A", "Zuvrep Çorivvot", "Elovrut Şuvirağpu", "Övarbun Yıvdıztop",
                                     "Türkçe 9-A", "Dovizrav Ekvürop", "Türkçe 10-A", "Övarbun Yıvdıztop"};
    struct Durum {
        int no;
        QByteArray csv;
        QStringList pdfSira;
    };
    const Durum durumlar[] = {{3, karsilastirma, sinifSira}, {13, tCsv, ogrenciSira}, {14, zCsv, ogrenciSira}};
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.no);
        RaporEkran* e = sinav_rapor_test::girisAc(ortam, c.no);
        ASSERT_TRUE(e);
        // Copied before saving, as the tables the workbook is compared with.
        const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        EXPECT_EQ(sinav_rapor_test::dosya(dosyalar, "csv"), c.csv);
        // Line breaks in the extracted text are folded into single blanks, so that a title such as
        // "Matematik 9-A" is found even when it was split.
        sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(), c.pdfSira);
        sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
        // Saving leaves the file list on top of the report. Both have to go, because the next
        // entry is clicked on the menu.
        ortam.nav.pop();
        ortam.nav.pop();
        ASSERT_TRUE(qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut()));
    }
}

}
