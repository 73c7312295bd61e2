/*
 * Checks the exam reports that set out results by course or as totals: the full, the simple and
 * the detailed report, in their tables, charts and saved files. Expected figures come from
 * SinavFixture, loaded through a database, or from DersSonuclariKurulum, which fills a KagitServis
 * in memory with hand-picked results. Tests set options on a report, await setIcerik and read
 * tablolar and grafikler; a changed option shows there after the next setIcerik. Several tests
 * keep one report through many steps, so an option stays in force until it is reset. The file
 * tests go through the menu and compare saved files with the same figures.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_ozet_rapor.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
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

namespace {

using sinav::ders_sonuclari::DersSonuclariDataServis;
using sinav::ders_sonuclari::DersSonuclariRapor;

// Returns column i from top to bottom without the header, which is row 0.
QStringList dersSonuclariSutun(const TabloData& t, int i)
{
    QStringList l;
    for (int r = 1; r < t.satirlar.size(); ++r)
        l << t.satirlar[r][i];
    return l;
}

// Base for the tests on the sample exam. TearDown closes the database before the temporary folder
// is deleted along with the members.
class DersSonuclariTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        fixture = SinavFixture::deneme1();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(fixture.sinav)));
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    SinavFixture fixture;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

// In the fixture's figures four wrong answers cancel one correct: 5 correct and 4 wrong give a net
// of 4.0. 9-A must come before 10-A, which plain text order would reverse, and the students
// without a class come last.
TEST_F(DersSonuclariTest, FixtureFigures)
{
    DersSonuclariRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    const auto& siniflar = r.denemeDataServis.siniflar;
    ASSERT_EQ(siniflar.size(), 3u);
    EXPECT_EQ(siniflar[0].ad, QStringLiteral("9-A"));
    EXPECT_EQ(siniflar[1].ad, QStringLiteral("10-A"));
    EXPECT_FALSE(siniflar[2].ad.has_value());
    ASSERT_EQ(r.tablolar.size(), 3u);
    const TabloData a9 = r.tablolar[0];
    const QString d = Dil::inst().dogru().left(1), y = Dil::inst().yanlis().left(1), b = Dil::inst().bos().left(1);
    // The first four columns are row number, student number, class and name, so mid(4) starts at
    // the courses. Each course takes four columns: three letters and its net.
    EXPECT_EQ(a9.satirlar[0].mid(4),
              (QStringList{d, y, b, "Mat", d, y, b, "Tür", DilGenel::inst().net(), DilGenel::inst().puan()}));
    EXPECT_EQ(dersSonuclariSutun(a9, 1), (QStringList{"305", "912", "1204"}));
    EXPECT_EQ(a9.satirlar[3].mid(4), (QStringList{"5", "4", "1", "4.0", "5", "0", "0", "5.0", "9.0", "60.0"}));
    EXPECT_EQ(a9.ozetSatirlar[0], (QStringList{"9-A", "Mat", "Tür", DilGenel::inst().net(), DilGenel::inst().puan()}));
    // Averages over three students: Matematik (8 + 6 + 4) / 3 = 6.0, the second course (2.5 + 3.75
    // + 5) / 3 = 3.75, shown as 3.8, and points (90 + 75 + 60) / 3 = 75.0.
    EXPECT_EQ(a9.ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "6.0", "3.8", "9.8", "75.0"}));
    // The averages against their maxima: 6 of 10, 3.75 of 5, 9.75 of 15 and 75 of 120 points.
    EXPECT_EQ(a9.ozetSatirlar[2], (QStringList{DilGenel::inst().yuzde(), "60.0", "75.0", "65.0", "62.5"}));
    // One chart per class and course: Matematik of 9-A first.
    ASSERT_EQ(r.grafikler.size(), 6u);
    const GrupData g = r.grafikler[0];
    EXPECT_EQ(g.maxY, 10);
    EXPECT_EQ(g.seriler[0].degerler, (QList<double>{8, 6, 4}));
    EXPECT_EQ(g.baslik, "Matematik 9-A (" + DilGenel::inst().adet() + ")");

    // Type 1 turns the cells into percentages. Columns 12 and 13 are total net and points, and
    // column 4 is the correct count of the first course: 9 of 15, 60 of 120 and 5 of 10.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[3][12], "%60.0");
    EXPECT_EQ(r.tablolar[0].satirlar[3][13], "%50.0") << "60 of 120";
    EXPECT_EQ(r.tablolar[0].satirlar[3][4], "%50.0");
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[2][4], "62.5") << "no sign in the summary";
    EXPECT_EQ(r.grafikler[0].maxY, 100);
    r.setDataType(0);
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    // With chart type 4 the series shrinks from one value per student to the class average, (8 + 6
    // + 4) / 3 = 6.
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{6});
    EXPECT_EQ(r.denemeDataServis.getPuanSiralamalari(), QStringList{DilGenel::inst().puan()});
}

// A working set in memory on a course-bound form of `tur` (0 none, 2 TYT, 3 AYT) with the
// given courses; papers added by the tests.
struct DersSonuclariKurulum {
    std::shared_ptr<KagitServis> k = std::make_shared<KagitServis>();

    // Course ids run from 1 in the order of the list, and each course gets ten answer keys whose
    // ids cannot collide: question 3 of course 2 is 2003. An empty list leaves the exam without
    // keys, which the puanMax 0 case relies on.
    DersSonuclariKurulum(int64_t tur, const QStringList& dersler)
    {
        CevapServis& c = *k->cevapServis;
        c.optikForm.f = 2;
        c.optikForm.g = tur;
        int64_t id = 1;
        for (const QString& ad : dersler) {
            auto d = std::make_shared<DersEntity>();
            d->a = id;
            d->c = ad;
            c.dersler.push_back(d);
            for (int64_t q = 1; q <= 10; ++q) {
                auto x = std::make_shared<CevapAnahtariEntity>();
                x->a = id * 1000 + q;
                x->d = id;
                x->f = q;
                x->h = 2;
                x->k = 10;
                c.cevapAnahtarlari.push_back(x);
            }
            ++id;
        }
    }
    // (course id, correct, wrong, blank, net, points) per result.
    struct Sonuc {
        int64_t ders;
        int64_t d, y, b;
        double net, puan;
    };
    // A null sinif leaves the class unset, which puts the paper in the classless group. The
    // figures are stored as given, without checking that net or points agree with the counts, so
    // tests can choose values that pull sorts apart. The returned pointer shares the paper with
    // k->kagitlar.
    KagitPtr ekle(const char* sinif, const char* numara, const char* ad, std::initializer_list<Sonuc> sonuclar)
    {
        auto p = std::make_shared<KagitEntity>();
        if (sinif)
            p->e = QString::fromUtf8(sinif);
        p->f = QString::fromUtf8(numara);
        p->d = QString::fromUtf8(ad);
        for (const Sonuc& s : sonuclar) {
            SonucEntity r;
            r.e = s.ders;
            r.g = s.d;
            r.h = s.y;
            r.k = s.b;
            r.l = s.net;
            r.m = s.puan;
            p->sonuclar.push_back(r);
        }
        k->kagitlar.push_back(p);
        return p;
    }
};

TEST_F(DersSonuclariTest, NationalExamFiguresAndSortKeys)
{
    // TYT: one figure; the higher net has the lower points, so the two sorts differ.
    DersSonuclariKurulum tyt(2, {"Türkçe", "Matematik"});
    tyt.ekle("12-A", "1", "Ada", {{1, 10, 0, 0, 10, 10}, {2, 10, 0, 0, 10, 10}});
    tyt.ekle("12-A", "2", "Bora", {{1, 2, 0, 8, 2, 90}, {2, 2, 0, 8, 2, 90}});
    DersSonuclariDataServis s(tyt.k);
    // The arguments are ascending order, grouping by class and the sort key. Ascending by the TYT
    // figure puts Bora first with a net of 2 + 2 = 4 against Ada's 20; by points Ada would lead
    // with 20 against 180.
    const auto& l = *QCoro::waitFor(s.getData(true, true, "3"));
    ASSERT_EQ(l.size(), 1u);
    const auto& sinif = l[0];
    ASSERT_EQ(sinif.ogrenciler.size(), 2u);
    EXPECT_EQ(sinif.ogrenciler[0].adSoyad, "Bora") << "by the TYT figure, not the points";
    ASSERT_EQ(sinif.ogrenciler[0].denemePuanlari.size(), 1u);
    EXPECT_EQ(sinif.ogrenciler[0].denemePuanlari[0].ad, "TYT");
    EXPECT_LT(sinif.ogrenciler[0].denemePuanlari[0].puan, sinif.ogrenciler[1].denemePuanlari[0].puan);
    // Class aggregates: sums of values and maxima, and the count.
    ASSERT_EQ(sinif.denemePuanlari.size(), 1u);
    EXPECT_EQ(sinif.denemePuanlari[0].adet, 2);
    // Two students with a maximum of 500 each. The class record holds sums, so an average has to
    // divide by adet.
    EXPECT_DOUBLE_EQ(sinif.denemePuanlari[0].max(), 1000);
    EXPECT_DOUBLE_EQ(sinif.denemePuanlari[0].puan,
                     sinif.ogrenciler[0].denemePuanlari[0].puan + sinif.ogrenciler[1].denemePuanlari[0].puan);
    EXPECT_EQ(s.getPuanSiralamalari(), (QStringList{"TYT", "Y-TYT", "Türkçe", "Matematik"}));

    // The report: one column per figure name in place of points, rows and summary.
    DersSonuclariRapor r(tyt.k);
    QCoro::waitFor(r.setIcerik());
    const TabloData t = r.tablolar[0];
    EXPECT_EQ(t.satirlar[0].last(), "TYT");
    EXPECT_EQ(t.ozetSatirlar[0].last(), "TYT");
    // The report sorts by student number, unlike the service call above: Ada is row 1 and Bora row
    // 2, while in sinif Bora stands first.
    const double ada = sinif.ogrenciler[1].denemePuanlari[0].puan;
    const double bora = sinif.ogrenciler[0].denemePuanlari[0].puan;
    EXPECT_EQ(t.satirlar[2].last(), SayiExtension::toStringDilFix(MatematikHelper::yuvarla(bora, 1), 1));
    EXPECT_EQ(t.ozetSatirlar[1].last(), SayiExtension::toStringDilFix(MatematikHelper::yuvarla((ada + bora) / 2, 1), 1));
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    // ada / 5 is the percentage of a maximum of 500, that is ada * 100 / 500.
    EXPECT_EQ(r.tablolar[0].satirlar[1].last(),
              StringExtension::toYuzdeDil(SayiExtension::toStringDilFix(MatematikHelper::yuvarla(ada / 5, 1), 1), true));

    // AYT: three figures; "3" orders by total points.
    DersSonuclariKurulum ayt(3, {"Matematik", "Fizik"});
    ayt.ekle("12-A", "1", "Ada", {{1, 10, 0, 0, 10, 10}, {2, 10, 0, 0, 10, 10}});
    ayt.ekle("12-A", "2", "Bora", {{1, 2, 0, 8, 2, 90}, {2, 2, 0, 8, 2, 90}});
    DersSonuclariDataServis a(ayt.k);
    // The same results on the AYT form: key 3 now compares points, so ascending order starts with
    // Ada's 20 before Bora's 180.
    const auto& al = *QCoro::waitFor(a.getData(true, true, "3"));
    ASSERT_EQ(al[0].ogrenciler[0].denemePuanlari.size(), 3u);
    EXPECT_EQ(al[0].ogrenciler[0].adSoyad, "Ada") << "by total points";
    EXPECT_EQ(al[0].denemePuanlari.size(), 3u);

    // A course named "3" outranks the fixed key: by that course's net.
    DersSonuclariKurulum uc(0, {"3"});
    // Net and points disagree on purpose: Bora has the lower net, 1 against 5, but the higher
    // points, 95 against 90. Bora first in ascending order therefore proves that the course was
    // used.
    uc.ekle("1-A", "1", "Ada", {{1, 5, 0, 5, 5, 90}});
    uc.ekle("1-A", "2", "Bora", {{1, 1, 0, 9, 1, 95}});
    DersSonuclariDataServis u(uc.k);
    EXPECT_EQ((*QCoro::waitFor(u.getData(true, true, "3")))[0].ogrenciler[0].adSoyad, "Bora");
    EXPECT_EQ((*QCoro::waitFor(u.getData(false, true, "3")))[0].ogrenciler[0].adSoyad, "Ada");
}

// Walks one report through its special cases. The steps share r and its options, so the resets
// between them matter to what follows.
TEST_F(DersSonuclariTest, EdgeCases)
{
    DersSonuclariKurulum k(0, {"Matematik", "Fizik-2"});
    // The first student lacks Fizik-2; the second has it and a course the exam no longer has.
    k.ekle("9-A", "10", "Ror Uvev", {{1, 3, 2, 5, -1.5, -15}});
    // Course 99 does not exist in the setup, which has ids 1 and 2, so it stands for a deleted
    // course.
    k.ekle("9-A", "2", "Lam Sek", {{1, 8, 0, 2, 8, 80}, {2, 4, 0, 6, 4, 40}, {99, 1, 0, 0, 1, 0}});
    // Cem lacks Matematik: 0 in its cells, no point in its chart, still counted in the class.
    k.ekle("9-A", "5", "Cem Pal", {{2, 1, 0, 9, 1, 10}});
    k.ekle(nullptr, "3", "Tek", {{2, 2, 0, 8, 2, 20}});
    DersSonuclariRapor r(k.k);
    QCoro::waitFor(r.setIcerik());
    const auto& siniflar = r.denemeDataServis.siniflar;
    ASSERT_EQ(siniflar.size(), 2u);
    const auto& a9 = siniflar[0];
    // The class takes its courses from the first paper added, Ror's, which has Matematik alone.
    // Lam, who comes first once the students are sorted by number, has three.
    ASSERT_EQ(a9.dersler.size(), 1u) << "class courses are the first student's";
    EXPECT_EQ(a9.dersler[0].ogrenciSayisi, 3);
    // Lam's 8 and Ror's -1.5 make 6.5, divided by three because Cem counts with 0. The negative
    // net enters the average unclamped.
    EXPECT_DOUBLE_EQ(a9.dersler[0].netOrtalama, 6.5 / 3);
    // Numbers are compared by value; as text, 10 would come before 2.
    EXPECT_EQ(siniflar[0].ogrenciler[0].numara, QStringLiteral("2")) << "2 before 10";
    EXPECT_EQ(siniflar[0].ogrenciler[0].dersler[2].ad, DilGenel::inst().itemSilindi(Dil::inst().ders()));
    // -14 = 1: the negative net reads 0 in the row, the summary and the area chart; the pie keeps it.
    const TabloData t = r.tablolar[0];
    // The rows follow the numbers 2, 5 and 10: Lam, Cem, Ror. Column 7 is the net of the first
    // course, after the four fixed columns and the three letters.
    EXPECT_EQ(t.satirlar[3][7], "0.0") << "Ror's Matematik net -1.5";
    EXPECT_EQ(t.satirlar[2].mid(4, 4), (QStringList{"0", "0", "0", "0.0"})) << "Cem without Matematik";
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, (QList<double>{8, 0}));
    r.setNegatifPuanType(0);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[3][7], "-1.5");
    // Type 0 keeps negative values, so the chart point moves from 0 to -1.5. Cem still has no
    // point, which leaves two values for three students.
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, (QList<double>{8, -1.5}));
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{6.5 / 3});
    r.setGrafikType(1);

    // The classless group: Fizik-2 cut to Fiz-2; a student lacking a class course has 0 there and
    // no point in its chart.
    const TabloData tek = r.tablolar[1];
    EXPECT_EQ(tek.satirlar[0][7], "Fiz-2");
    struct Harf {
        int n;
        const char* mat;
        const char* fiz;
    };
    // -1 leaves the name whole. A positive count cuts the letters but keeps the ending from the
    // hyphen on, so that numbered courses stay distinct: 1 gives F-2, not F.
    for (const Harf& h : {Harf{3, "Mat", "Fiz-2"}, Harf{-1, "Matematik", "Fizik-2"}, Harf{1, "M", "F-2"}}) {
        r.setDersAdiGorunecekHarfSayisi(h.n);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[0].satirlar[0][7], h.mat) << h.n;
        EXPECT_EQ(r.tablolar[1].satirlar[0][7], h.fiz) << h.n;
    }
    // Own setting 1 = 1 drops the letter columns (never in the summary).
    r.setDogruYanlisBosGoster(1);
    QCoro::waitFor(r.setIcerik());
    // Four fixed columns, the net of the one course, total net and points make 7. The summary has
    // the class cell in place of the four, hence 4.
    EXPECT_EQ(r.tablolar[0].satirlar[0].size(), 7);
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[0].size(), 4);
    r.setDogruYanlisBosGoster(0);

    // puanMax 0: no percentage of points.
    DersSonuclariKurulum sifir(0, {});
    // The setup has no courses, so the maximum is 0 although the student has 50 points. The
    // percentage must come out as 0 instead of a division by zero.
    sifir.ekle("9-A", "1", "Ada", {{7, 5, 0, 0, 5, 50}});
    DersSonuclariDataServis s(sifir.k);
    const auto& sl = *QCoro::waitFor(s.getData(true, false, "2"));
    ASSERT_EQ(sl.size(), 1u);
    EXPECT_FALSE(sl[0].ad.has_value()) << "grouping off: one class without text";
    EXPECT_DOUBLE_EQ(sl[0].ogrenciler[0].puanYuzde, 0);
    EXPECT_DOUBLE_EQ(sl[0].puanYuzde, 0);

    // Grouping off in the report: one table, an empty first summary cell.
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 1u);
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[0][0], "");

    // Masking levels 0 and 1 with the default fields (name and number).
    struct Gizle {
        int seviye;
        const char* ad;
        const char* numara;
    };
    r.setGruplandirmaType(1);
    // Level 0 hides a word completely and level 1 keeps its first character. Three stars stand in
    // regardless of length, so 10 reads 1*** and the real length does not show.
    for (const Gizle& g : {Gizle{0, "*** ***", "***"}, Gizle{1, "R*** U***", "1***"}}) {
        r.setGizlemeType(g.seviye);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[0].satirlar[3][3], QString::fromUtf8(g.ad)) << g.seviye;
        EXPECT_EQ(r.tablolar[0].satirlar[3][1], QString::fromUtf8(g.numara)) << g.seviye;
    }
    // An exam without papers: nothing.
    k.k->kagitlar.clear();
    QCoro::waitFor(r.setIcerik());
    EXPECT_TRUE(r.tablolar.liste().empty());
    EXPECT_TRUE(r.grafikler.liste().empty());
}

// Opens the report menu on the fixture's exam in a shown window, ready for a test to choose an
// entry.
class DersSonuclariDosyaTest : public DersSonuclariTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it opens the database and fills fixture, whose exam is
        // handed to the menu below.
        DersSonuclariTest::SetUp();
        sinav_rapor_test::turkceYukle();
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        // Both screens are registered before a route is pushed.
        SinavRaporEkran::kaydet();
        RaporAyarEkran::rotaKaydet();
        ortam.bosEkranAc();
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{fixture.sinav});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(menu);
        // Papers load asynchronously, so SetUp ends only when they are present and the menu has
        // stopped loading.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    }
    EkranTestOrtami ortam;
};

// The letters setting cuts a course's name in the column titles; the word that stands for a
// general form's course or a deleted course is a title and stays whole.
TEST_F(DersSonuclariTest, LettersSettingCutsCourseNamesOnly)
{
    const QString ders = Dil::inst().ders();
    const QString silindi = DilGenel::inst().itemSilindi(ders);
    struct Durum {
        int64_t dersId;
        int harf;
        QString beklenen;
    };
    // The setup has one course with id 1, so 0 and 99 match no course and show a fixed word. That
    // word must survive a cut to one letter as well as to three.
    const Durum durumlar[] = {
        {1, 3, "Mat"}, {1, -1, "Matematik"}, {0, 3, ders}, {0, 1, ders}, {99, 3, silindi},
    };
    for (const Durum& d : durumlar) {
        DersSonuclariKurulum k(0, {"Matematik"});
        k.ekle("9-A", "1", "Ada", {{d.dersId, 8, 0, 2, 8, 80}});
        DersSonuclariRapor r(k.k);
        r.setDersAdiGorunecekHarfSayisi(d.harf);
        QCoro::waitFor(r.setIcerik());
        ASSERT_EQ(r.tablolar.size(), 1u);
        const TabloData& t = r.tablolar[0];
        // The same title is checked in two places: column 7 of the rows and column 1 of the
        // summary, where the class cell comes first.
        EXPECT_EQ(t.satirlar[0][7], d.beklenen) << d.dersId << " " << d.harf;
        EXPECT_EQ(t.ozetSatirlar[0][1], d.beklenen) << "summary, " << d.dersId << " " << d.harf;
    }
}

TEST_F(DersSonuclariDosyaTest, MenuEntryAndFiles)
{
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 6);
    ASSERT_TRUE(e);
    // The tables are copied from the open report before saving, so the workbook can be compared
    // with what the screen held.
    const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    const char* sutun = "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Mat;D;Y;B;Tür;Net;Puan\n";
    // Each table is a title line, the header, the rows and three blank lines, and row numbers
    // restart at 1 per class. The classless group has an empty title line and an empty class cell.
    // Negative nets appear as 0.0, as with 1 correct and 8 wrong in 10-A.
    const QByteArray csv = QByteArray("9-A \n") + sutun +
                           "1;305;9-A;Dovizrav Ekvürop;8;0;2;8.0;3;2;0;2.5;10.5;90.0\n"
                           "2;912;9-A;Cavrelk Dimorvu;6;0;4;6.0;4;1;0;3.8;9.8;75.0\n"
                           "3;1204;9-A;Avşerül Rovaka;5;4;1;4.0;5;0;0;5.0;9.0;60.0\n\n\n\n"
                           "10-A \n" + sutun +
                           "1;202;10-A;Zuvrep Çorivvot;1;8;1;0.0;0;5;0;0.0;0.0;0.0\n"
                           "2;1010;10-A;Elovrut Şuvirağpu;3;6;1;1.5;2;2;1;1.5;3.0;21.0\n\n\n\n"
                           "\n" + sutun +
                           "1;707;;Övarbun Yıvdıztop;10;0;0;10.0;0;0;5;0.0;10.0;100.0\n\n\n\n";
    EXPECT_EQ(sinav_rapor_test::dosya(dosyalar, "csv"), csv);
    sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(),
                              {"9-A", "Dovizrav Ekvürop", "Cavrelk Dimorvu", "Avşerül Rovaka", "10-A", "Zuvrep Çorivvot",
                               "Elovrut Şuvirağpu", "Övarbun Yıvdıztop"});
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
}

// Three courses and thirty students: 18 columns. Opened from the menu in a real window and saved,
// the PDF prints across the page and keeps every figure of a row whole on its one line.
class DersSonuclariGenisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        f = SinavFixture::ucDersliKalabalik();
        sinav_rapor_test::turkceYukle();
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    SinavFixture f;
};

TEST_F(DersSonuclariGenisTest, MenuOpensTheEighteenColumnsOnOneLineEach)
{
    std::vector<TabloData> tablolar;
    // The callback receives the report screen, which gives the test the tables to hold against the
    // PDF text.
    const QByteArray pdf = sinav_rapor_test::menudenPdfKaydet(f.sinav, 6, false, [&](RaporEkran* e) {
        tablolar = e->c()->rapor->tablolar.liste();
    });
    ASSERT_EQ(tablolar.size(), 1u);
    ASSERT_EQ(tablolar[0].satirlar.size(), 31);
    // Four fixed columns, four for each of the three courses, then total net and points: 4 + 12 +
    // 2 = 18.
    ASSERT_EQ(tablolar[0].satirlar[0].size(), 18);
    // The size arrives as text, width x height; a greater width means landscape.
    const QStringList boyut = pdfSayfaBoyut(pdf).split(QStringLiteral(" x "));
    ASSERT_EQ(boyut.size(), 2);
    EXPECT_GT(boyut[0].toDouble(), boyut[1].toDouble()) << "across the page";
    QString metin;
    for (int p = 1; p <= pdfSayfaAdet(pdf); ++p)
        metin += pdfMetin(pdf, p);
    const QStringList satirlar = metin.split(QLatin1Char('\n'));
    // Each student's row: one line holding every figure of the row whole, in order.
    for (int r = 1; r < tablolar[0].satirlar.size(); ++r) {
        const QStringList& hucreler = tablolar[0].satirlar[r];
        SCOPED_TRACE(hucreler.join(';').toStdString());
        QString satir;
        // Finds the student's line by the name in column 3. If several lines contain it, the last
        // one is used.
        for (const QString& s : satirlar)
            if (s.contains(hucreler[3]))
                satir = s;
        ASSERT_FALSE(satir.isEmpty());
        const QStringList parcalar = satir.simplified().split(QLatin1Char(' '));
        const QStringList sayilar = hucreler.mid(4);
        // Words are compared from the right because a name holds a varying number of them. A
        // figure broken over two lines would shorten or alter this tail, so equality proves that
        // the 14 figures stayed whole.
        EXPECT_EQ(parcalar.mid(parcalar.size() - sayilar.size()), sayilar) << satir.toStdString();
        EXPECT_EQ(parcalar.first(), hucreler[0]);
    }
}

}

// The simple and the detailed course-results reports.
namespace {

using sinav::ders_sonuclari::DersSonuclariBasitRapor;
using sinav::ders_sonuclari::DersSonuclariDetayliRapor;
using sinav::ders_sonuclari::DersSonuclariOzetRapor;

// The unit that ends a chart title: the percentage word for data type 1, the count word otherwise.
// It starts with a space, so it can follow a class name directly.
QString dersSonuclariOzetBirim(int dataType)
{
    return " (" + (dataType == 1 ? DilGenel::inst().yuzde() : DilGenel::inst().adet()) + ")";
}

// The simple report has total net and points after the four fixed columns, without letters or
// courses. The figures are those of FixtureFigures, reduced to totals.
TEST_F(DersSonuclariTest, SimpleReportOverTheFixture)
{
    DersSonuclariBasitRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 52);
    EXPECT_EQ(r.raporAd(), DilGenel::inst().basit());
    EXPECT_EQ(r.getDataAyarlari().size(), 9u);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 3u);
    const TabloData a9 = r.tablolar[0];
    const DilGenel& g = DilGenel::inst();
    EXPECT_EQ(a9.satirlar[0], (QStringList{g.no(), g.ogrenciNumara(), Dil::inst().sinif(), g.adSoyad(), g.net(), g.puan()}));
    EXPECT_EQ(a9.satirlar[1], (QStringList{"1", "305", "9-A", "Dovizrav Ekvürop", "10.5", "90.0"}));
    EXPECT_EQ(a9.satirlar[2].mid(1), (QStringList{"912", "9-A", "Cavrelk Dimorvu", "9.8", "75.0"}));
    EXPECT_EQ(a9.satirlar[3].mid(1), (QStringList{"1204", "9-A", "Avşerül Rovaka", "9.0", "60.0"}));
    EXPECT_EQ(a9.ozetSatirlar[0], (QStringList{"9-A", g.net(), g.puan()}));
    EXPECT_EQ(a9.ozetSatirlar[1], (QStringList{g.ortalama(), "9.8", "75.0"}));
    EXPECT_EQ(a9.ozetSatirlar[2], (QStringList{g.yuzde(), "65.0", "62.5"}));
    EXPECT_EQ(a9.ozetHizalamalar, (QList<HizalamaType>{HizalamaType::sol, HizalamaType::orta, HizalamaType::orta}));
    // Zuvrep's total net -2.25: 0 by default, rounded away from zero when negatives are kept.
    EXPECT_EQ(r.tablolar[1].satirlar[1][4], "0.0");
    r.setNegatifPuanType(0);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[1].satirlar[1][4], "-2.3");
    r.setNegatifPuanType(1);

    // Every chart carries the class net averages 9.75, 0.375 and 10; the count maximum is the
    // class's questions per student.
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.grafikler.size(), 3u);
    // Without a course in the title, the class text keeps its leading space, and the classless
    // chart is titled by the unit alone.
    const char* siniflar[] = {" 9-A", " 10-A", ""};
    for (int i = 0; i < 3; ++i) {
        const GrupData c = r.grafikler[i];
        EXPECT_EQ(c.baslik, siniflar[i] + dersSonuclariOzetBirim(0)) << i;
        ASSERT_EQ(c.seriler.size(), 1);
        EXPECT_EQ(c.seriler[0].ad, g.net());
        // 10-A averages (-2.25 + 3) / 2 = 0.375, shown as 0.4. The negative total counts in full
        // here, although its own row reads 0.0; a clamped value would have given 1.5.
        EXPECT_EQ(c.seriler[0].degerler, (QList<double>{9.8, 0.4, 10.0})) << i;
        // 15 is the ten questions of one course plus the five of the other. value_or(0) turns a
        // missing maximum into an ordinary mismatch.
        EXPECT_DOUBLE_EQ(c.maxY.value_or(0), 15) << i;
        EXPECT_EQ(c.minY, 0);
    }
    // Percentage mode: the sign on the rows only, the chart's maximum 100.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[1][4], "%70.0") << "10.5 of 15";
    EXPECT_EQ(r.tablolar[0].satirlar[1][5], "%75.0") << "90 of 120";
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[2], (QStringList{g.yuzde(), "65.0", "62.5"}));
    EXPECT_EQ(r.grafikler[0].maxY, 100);
    EXPECT_EQ(r.grafikler[0].baslik, " 9-A" + dersSonuclariOzetBirim(1));
    // Type 1 removes the sign from the rows and leaves the value as it was.
    r.setYuzdeGorunumType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[1][4], "70.0");
    // A pie: only its own class's net average, unrounded.
    r.setDataType(0);
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{9.75});
    EXPECT_EQ(r.grafikler[1].seriler[0].degerler, QList<double>{0.375});
}

// The detailed report adds correct, wrong and blank totals over the courses before net and points.
// Row headers use the first letters of the words, while the summary spells them out.
TEST_F(DersSonuclariTest, DetailedReportOverTheFixture)
{
    DersSonuclariDetayliRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 53);
    EXPECT_EQ(r.raporAd(), DilGenel::inst().detayli());
    QCoro::waitFor(r.setIcerik());
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const TabloData a9 = r.tablolar[0];
    EXPECT_EQ(a9.satirlar[0].mid(4), (QStringList{dil.dogru().left(1), dil.yanlis().left(1), dil.bos().left(1), g.net(),
                                                  g.puan()}));
    // Sums over both courses: 5 + 5 correct, 4 + 0 wrong, 1 + 0 blank.
    EXPECT_EQ(a9.satirlar[3].mid(1), (QStringList{"1204", "9-A", "Avşerül Rovaka", "10", "4", "1", "9.0", "60.0"}));
    EXPECT_EQ(a9.ozetSatirlar[0], (QStringList{"9-A", dil.dogru(), dil.yanlis(), dil.bos(), g.net(), g.puan()}));
    // Correct answers (11 + 10 + 10) / 3 = 10.3, wrong (2 + 1 + 4) / 3 = 2.3 and blank (2 + 4 + 1)
    // / 3 = 2.3. As percentages these are 31, 7 and 7 of 45 answers.
    EXPECT_EQ(a9.ozetSatirlar[1], (QStringList{g.ortalama(), "10.3", "2.3", "2.3", "9.8", "75.0"}));
    EXPECT_EQ(a9.ozetSatirlar[2], (QStringList{g.yuzde(), "68.9", "15.6", "15.6", "65.0", "62.5"}));
    ASSERT_EQ(r.grafikler.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const GrupData c = r.grafikler[i];
        ASSERT_EQ(c.seriler.size(), 3);
        // One series per kind of answer and one value per class. 10-A has (1 + 5) / 2 = 3 correct,
        // (13 + 8) / 2 = 10.5 wrong and (1 + 2) / 2 = 1.5 blank.
        EXPECT_EQ(c.seriler[0].degerler, (QList<double>{10.3, 3.0, 10.0})) << i;
        EXPECT_EQ(c.seriler[1].degerler, (QList<double>{2.3, 10.5, 0.0})) << i;
        EXPECT_EQ(c.seriler[2].degerler, (QList<double>{2.3, 1.5, 5.0})) << i;
        EXPECT_EQ(c.seriler[1].renkGrup.renk1, RenkGrup::kirmizi().renk1);
        EXPECT_DOUBLE_EQ(c.maxY.value_or(0), 15) << i;
    }
    // Stacked columns: 10-A's parts make its 15 answers per student.
    r.setGrafikType(3);
    QCoro::waitFor(r.setIcerik());
    const GrupData a10 = r.grafikler[1];
    EXPECT_EQ(a10.grafikTuru, 3);
    EXPECT_DOUBLE_EQ(a10.seriler[0].degerler[1] + a10.seriler[1].degerler[1] + a10.seriler[2].degerler[1], 15);
    // Percentage mode: letters without decimals and with the sign, the summary without it.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    // 10, 4 and 1 of 15 are 66.7, 26.7 and 6.7 percent. Each is rounded by itself, so the three
    // cells add up to 101.
    EXPECT_EQ(r.tablolar[0].satirlar[3].mid(4, 3), (QStringList{"%67", "%27", "%7"}));
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[2].mid(1, 3), (QStringList{"68.9", "15.6", "15.6"}));
    // Average correct answers over 15 questions: 10.33, 3 and 10 give 68.9, 20 and 66.7 percent.
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, (QList<double>{68.9, 20.0, 66.7}));
    // A pie: one net series only.
    r.setGrafikType(4);
    r.setDataType(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.grafikler[2].seriler.size(), 1);
    EXPECT_EQ(r.grafikler[2].seriler[0].ad, g.net());
    EXPECT_EQ(r.grafikler[2].seriler[0].degerler, QList<double>{10});
}

// Exam figures must be matched to their columns by name, not by position in a student's list. Both
// summary reports are run through their common base, since their last columns are the same.
TEST_F(DersSonuclariTest, SummaryReportsPlaceEachFigureUnderItsHeader)
{
    DersSonuclariKurulum tyt(2, {"Türkçe", "Matematik"});
    tyt.ekle("12-A", "1", "Ada", {{1, 10, 0, 0, 10, 10}});
    tyt.ekle("12-A", "2", "Bora", {{1, 8, 0, 2, 8, 8}});
    tyt.ekle("12-A", "3", "Cem", {{1, 6, 0, 4, 6, 6}});
    // The point calculator's double: Bora holds the figures in the other order, Cem lacks one.
    auto hesap = [](KagitServis& k) -> QCoro::Task<void> {
        k.kagitlar[0]->denemePuanlari = {DenemePuanData("TYT", 500, 250), DenemePuanData("Y-TYT", 560, 300)};
        k.kagitlar[1]->denemePuanlari = {DenemePuanData("Y-TYT", 560, 400), DenemePuanData("TYT", 500, 350)};
        k.kagitlar[2]->denemePuanlari = {DenemePuanData("TYT", 500, 200)};
        co_return;
    };
    for (int tur = 0; tur < 2; ++tur) {
        std::unique_ptr<DersSonuclariOzetRapor> r;
        if (tur == 0)
            r = std::make_unique<DersSonuclariBasitRapor>(tyt.k);
        else
            r = std::make_unique<DersSonuclariDetayliRapor>(tyt.k);
        // The replacement has to be in place before setIcerik, which is where the figures are
        // computed. It indexes three papers directly, so the setup needs at least three.
        r->denemeDataServis.puanHesaplayici = hesap;
        QCoro::waitFor(r->setIcerik());
        const TabloData t = r->tablolar[0];
        EXPECT_EQ(t.satirlar[0].mid(t.satirlar[0].size() - 3), (QStringList{DilGenel::inst().net(), "TYT", "Y-TYT"}));
        const int n = int(t.satirlar[0].size());
        // Returns the last two cells of a row, the two exam figures. Counting from the end works
        // for both reports, whose rows differ in length.
        auto son = [&](int satir) { return t.satirlar[satir].mid(n - 2); };
        EXPECT_EQ(son(1), (QStringList{"250.0", "300.0"})) << tur;
        EXPECT_EQ(son(2), (QStringList{"350.0", "400.0"})) << tur;
        // Cem has no Y-TYT figure, so the cell reads 0.0 instead of staying empty or shifting the
        // row.
        EXPECT_EQ(son(3), (QStringList{"200.0", "0.0"})) << tur;
        EXPECT_EQ(t.ozetSatirlar[0].mid(t.ozetSatirlar[0].size() - 2), (QStringList{"TYT", "Y-TYT"}));
        // Averages over the students holding the figure, percentages over the summed maxima.
        EXPECT_EQ(t.ozetSatirlar[1].mid(t.ozetSatirlar[1].size() - 2), (QStringList{"266.7", "350.0"})) << tur;
        // 800 of 3 * 500 is 53.3 percent, and 700 of 2 * 560 is 62.5.
        EXPECT_EQ(t.ozetSatirlar[2].mid(t.ozetSatirlar[2].size() - 2), (QStringList{"53.3", "62.5"})) << tur;
        r->setDataType(1);
        QCoro::waitFor(r->setIcerik());
        EXPECT_EQ(r->tablolar[0].satirlar[1][n - 2], "%50.0") << "250 of 500";
        EXPECT_EQ(r->tablolar[0].satirlar[3][n - 1], "%0.0");
    }
}

TEST_F(DersSonuclariTest, SummaryReportEdgeCases)
{
    const DilGenel& g = DilGenel::inst();
    for (int tur = 0; tur < 2; ++tur) {
        SCOPED_TRACE(tur);
        // Makes the report under test, simple for 0 and detailed for 1, so the cases below are
        // written once for both.
        auto yeni = [tur](std::shared_ptr<KagitServis> k) -> std::unique_ptr<DersSonuclariOzetRapor> {
            if (tur == 0)
                return std::make_unique<DersSonuclariBasitRapor>(std::move(k));
            return std::make_unique<DersSonuclariDetayliRapor>(std::move(k));
        };
        // Grouping off: one table without class text, one chart titled by the unit alone.
        {
            auto r = yeni(kagitServis);
            r->setGruplandirmaType(0);
            QCoro::waitFor(r->setIcerik());
            ASSERT_EQ(r->tablolar.size(), 1u);
            EXPECT_EQ(r->tablolar[0].getBaslik(), "");
            // The header and the six students of the three groups, 3 + 2 + 1.
            EXPECT_EQ(r->tablolar[0].satirlar.size(), 7);
            EXPECT_EQ(r->tablolar[0].ozetSatirlar[0][0], "");
            ASSERT_EQ(r->grafikler.size(), 1u);
            EXPECT_EQ(r->grafikler[0].baslik, dersSonuclariOzetBirim(0));
            for (const SeriData& s : r->grafikler[0].seriler)
                EXPECT_EQ(s.degerler.size(), 1);
            // The default sort by number runs across the classes.
            EXPECT_EQ(r->tablolar[0].satirlar[1][1], "202");
        }
        // Decimals: 7.5 as 7.50 and 8; -7.5 as -8 with negatives kept.
        DersSonuclariKurulum k(0, {"Matematik"});
        k.ekle("9-A", "1", "Ada Kaya", {{1, 8, 2, 0, 7.5, 75}});
        k.ekle("9-A", "2", "Bora Tan", {{1, 0, 10, 0, -7.5, -75}});
        auto r = yeni(k.k);
        // The net column: right after the four fixed ones in the simple report, three further on
        // in the detailed one because of the letters.
        const int net = tur == 0 ? 4 : 7;
        struct Basamak {
            int d, negatif;
            const char* ada;
            const char* bora;
        };
        // The cases set decimals and the handling of negatives. With 1 a negative net shows as 0
        // in the chosen number of decimals; with 0 it stays and rounds away from zero, -7.5 to -8.
        for (const Basamak& b : {Basamak{2, 1, "7.50", "0.00"}, Basamak{0, 1, "8", "0"}, Basamak{0, 0, "8", "-8"},
                                 Basamak{1, 0, "7.5", "-7.5"}}) {
            r->setOndalikliSayiBasamakAded(b.d);
            r->setNegatifPuanType(b.negatif);
            QCoro::waitFor(r->setIcerik());
            EXPECT_EQ(r->tablolar[0].satirlar[1][net], b.ada) << b.d << " " << b.negatif;
            EXPECT_EQ(r->tablolar[0].satirlar[2][net], b.bora) << b.d << " " << b.negatif;
        }
        // A negative class average: 0 on the bars by default, kept on a pie.
        k.k->kagitlar[0]->sonuclar[0].l = 1.5;
        r->setOndalikliSayiBasamakAded(1);
        r->setNegatifPuanType(1);
        QCoro::waitFor(r->setIcerik());
        EXPECT_EQ(r->tablolar[0].ozetSatirlar[1][tur == 0 ? 1 : 4], "0.0") << "-3 on average";
        // Only the simple report puts the net on its bars; the detailed one shows correct, wrong
        // and blank there. The pie keeps -3 although negatives are set to read 0.
        if (tur == 0) {
            EXPECT_EQ(r->grafikler[0].seriler[0].degerler, QList<double>{0});
            r->setGrafikType(4);
            QCoro::waitFor(r->setIcerik());
            EXPECT_EQ(r->grafikler[0].seriler[0].degerler, QList<double>{-3});
            r->setGrafikType(1);
        }
        // Masking of the name and the number.
        struct Gizle {
            int seviye;
            const char* alanlar;
            const char* ad;
            const char* numara;
        };
        for (const Gizle& m : {Gizle{-1, "1,2", "Ada Kaya", "1"}, Gizle{0, "1,2", "*** ***", "***"},
                               Gizle{1, "1,2", "A*** K***", "1***"}, Gizle{1, "1", "A*** K***", "1"}}) {
            r->setGizlemeType(m.seviye);
            r->setGizlenecekListe(m.alanlar);
            QCoro::waitFor(r->setIcerik());
            EXPECT_EQ(r->tablolar[0].satirlar[1][3], QString::fromUtf8(m.ad)) << m.seviye << " " << m.alanlar;
            EXPECT_EQ(r->tablolar[0].satirlar[1][1], QString::fromUtf8(m.numara)) << m.seviye << " " << m.alanlar;
        }
        // A class record without students: the title part only.
        sinav::ders_sonuclari::SinifData bos(QStringLiteral("11-B"));
        const TabloData t = r->getTablo(bos);
        EXPECT_EQ(t.getBaslik(), "11-B");
        EXPECT_TRUE(t.satirlar.isEmpty());
        EXPECT_TRUE(t.ozetSatirlar.isEmpty());
        // No papers: nothing.
        k.k->kagitlar.clear();
        QCoro::waitFor(r->setIcerik());
        EXPECT_TRUE(r->tablolar.liste().empty());
        EXPECT_TRUE(r->grafikler.liste().empty());
    }
    EXPECT_FALSE(g.net().isEmpty());
}

// Opens the two summary reports from the same menu, one after the other, and checks their three
// kinds of file.
TEST_F(DersSonuclariDosyaTest, SummaryMenuEntriesAndFiles)
{
    // satirlar holds the six rows in file order: three for 9-A, two for 10-A and one without a
    // class. The CSV below picks them by index, so the order must stay.
    struct Giris {
        int no;
        const char* sutun;
        QStringList satirlar;
    };
    const Giris girisler[] = {
        {4, "No;Öğrenci Numarası;Sınıf;Ad Soyad;Net;Puan\n",
         {"1;305;9-A;Dovizrav Ekvürop;10.5;90.0", "2;912;9-A;Cavrelk Dimorvu;9.8;75.0",
          "3;1204;9-A;Avşerül Rovaka;9.0;60.0", "1;202;10-A;Zuvrep Çorivvot;0.0;0.0",
          "2;1010;10-A;Elovrut Şuvirağpu;3.0;21.0", "1;707;;Övarbun Yıvdıztop;10.0;100.0"}},
        {5, "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Net;Puan\n",
         {"1;305;9-A;Dovizrav Ekvürop;11;2;2;10.5;90.0", "2;912;9-A;Cavrelk Dimorvu;10;1;4;9.8;75.0",
          "3;1204;9-A;Avşerül Rovaka;10;4;1;9.0;60.0", "1;202;10-A;Zuvrep Çorivvot;1;13;1;0.0;0.0",
          "2;1010;10-A;Elovrut Şuvirağpu;5;8;2;3.0;21.0", "1;707;;Övarbun Yıvdıztop;10;0;5;10.0;100.0"}},
    };
    // SetUp leaves the menu as the current screen. The pointer is kept so that the test can find
    // its way back after each entry.
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    for (const Giris& giris : girisler) {
        SCOPED_TRACE(giris.no);
        RaporEkran* e = sinav_rapor_test::girisAc(ortam, giris.no);
        ASSERT_TRUE(e);
        // The screen holds a general report pointer, so the cast proves that the entry opened the
        // right kind: 4 the simple, 5 the detailed.
        if (giris.no == 4)
            EXPECT_TRUE(dynamic_cast<DersSonuclariBasitRapor*>(e->c()->rapor.get()));
        else
            EXPECT_TRUE(dynamic_cast<DersSonuclariDetayliRapor*>(e->c()->rapor.get()));
        const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
        ASSERT_EQ(tablolar.size(), 3u);
        EXPECT_EQ(e->c()->rapor->grafikler.size(), 3u);
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        const QStringList& s = giris.satirlar;
        auto satir = [&](int i) { return (s[i] + "\n").toUtf8(); };
        const QByteArray csv = QByteArray("9-A \n") + giris.sutun + satir(0) + satir(1) + satir(2) + "\n\n\n" +
                               "10-A \n" + giris.sutun + satir(3) + satir(4) + "\n\n\n" + "\n" + giris.sutun +
                               satir(5) + "\n\n\n";
        EXPECT_EQ(sinav_rapor_test::dosya(dosyalar, "csv"), csv);
        sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(),
                                  {"9-A", "Dovizrav Ekvürop", "Cavrelk Dimorvu", "Avşerül Rovaka", "10-A",
                                   "Zuvrep Çorivvot", "Elovrut Şuvirağpu", "Övarbun Yıvdıztop"});
        sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
        // Back to the menu over the file list and the report screen.
        while (ortam.nav.mevcut() != menu && ortam.nav.mevcut())
            ortam.nav.pop();
        // The loop above also stops when no screen is left, so this check tells a real return to
        // the menu from an emptied stack.
        ASSERT_EQ(ortam.nav.mevcut(), menu);
    }
}

}
