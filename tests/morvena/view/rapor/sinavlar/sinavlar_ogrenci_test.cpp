/*
 * Checks the per-course, per-class, per-student averages that OgrenciOrtalamaDataServis computes,
 * then the three reports that present them as tables, charts and PDF pages. The first fixture
 * calls the service directly and compares the tree with hand-worked figures; the second derives
 * from it, loads a language, fills a report through setIcerik and reads back its tablolar and
 * grafikler. Both work from the shared servis, whose exam list a test can extend or clear before
 * asking for data. A changed report setting is always followed by another setIcerik before the
 * results are read. The language and text direction are process-wide, so they are put back
 * afterwards.
 */
#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data_servis.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_ortalama_rapor.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "morvena/core/dil.h"

#include "sinav_rapor_test_arac.h"
#include "sinavlar_test_ortami.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

// Named, so that its using-declarations stay apart from the net tests' in a unity build.
namespace sinavlar_ogrenci_test {

using sinavlar::ogrenci::DersData;
using sinavlar::ogrenci::OgrenciData;
using sinavlar::ogrenci::OgrenciOrtalamaDataServis;
using sinavlar::ogrenci::SinifData;

// Helpers shared by the data tests and, through inheritance, by the report tests. The lookups
// return references into the tree they are given, so that tree has to be kept in a named variable
// while they are in use.
class SinavlarOgrenciTest : public KarsilastirmaTest {
protected:
    // Runs a fresh service to completion and returns a copy of its list, so the result does not
    // depend on the local service, which is gone when the call returns. The defaults stand for
    // ascending order, grouping by class, negatives zeroed and sort key "2".
    std::vector<DersData> veri(bool artan = true, bool grupla = true, bool sifirla = true, const QString& anahtar = "2")
    {
        OgrenciOrtalamaDataServis s(servis);
        return *QCoro::waitFor(s.getData(artan, grupla, sifirla, anahtar));
    }
    // Finds a class by name. The optional matters: an empty text matches the class of papers
    // without a class name, while nullopt matches the single node made when grouping is off. The
    // two never compare equal.
    static const SinifData& sinif(const DersData& d, const std::optional<QString>& ad)
    {
        for (const SinifData& s : d.siniflar)
            if (s.sinifAd == ad)
                return s;
        // Throwing ends the test with a clear failure, as there is no class a reference could be
        // returned to.
        throw std::runtime_error("no class");
    }
    static const OgrenciData& ogrenci(const SinifData& s, const QString& numara)
    {
        for (const OgrenciData& o : s.ogrenciler)
            if (o.numara == numara)
                return o;
        throw std::runtime_error("no student");
    }
    // Student numbers in tree order, so one comparison checks both membership and sorting. A
    // missing number appears as "-", which keeps it apart from an empty one.
    static QStringList numaralar(const SinifData& s)
    {
        QStringList l;
        for (const OgrenciData& o : s.ogrenciler)
            l << o.numara.value_or("-");
        return l;
    }
    // Class names in tree order. The "-" shows an unnamed node, whereas a class with empty text
    // stays "".
    static QStringList sinifAdlari(const DersData& d)
    {
        QStringList l;
        for (const SinifData& s : d.siniflar)
            l << s.sinifAd.value_or("-");
        return l;
    }
    // Joins each exam name with its number, as in "Deneme 3#2". The number follows the student's
    // own exams by date, so listing both shows whether a sort moved the entries without
    // renumbering them.
    static QStringList sinavlar(const OgrenciData& o)
    {
        QStringList l;
        for (const auto& e : o.sinavlar)
            l << e.sinavAd + QLatin1Char('#') + QString::number(e.sinavNo);
        return l;
    }
    // One more exam of one paper: a course result with the given id and counts, the net and
    // the points as given.
    void sinavEkle(const QString& ad, int ay, const QString& sinifAd, const QString& numara, const QString& ogrenciAd,
                   int64_t ders, double net, double maks)
    {
        // The exam's id and date both come from the month alone: month 5 gives id 9005 and 1 May
        // 2026. Calls with the same month therefore add separate list entries that share an id and
        // a date, each holding one paper.
        SinavBilgi b;
        b.sinav = std::make_shared<SinavEntity>();
        b.sinav->a = 9000 + ay;
        b.sinav->c = ad;
        b.sinav->l = QDateTime(QDate(2026, ay, 1), QTime(9, 0), Qt::UTC).toSecsSinceEpoch();
        // With a maximum of 0 or less no entry is made for the course, so the exam has no points
        // for it rather than a stored zero.
        if (maks > 0)
            b.dersPuanlari[ders] = maks;
        auto k = std::make_shared<KagitEntity>();
        k->d = ogrenciAd;
        k->e = sinifAd;
        k->f = numara;
        SonucEntity s;
        s.e = ders;
        s.g = 4;
        s.h = 2;
        s.k = 4;
        s.l = net;
        s.m = net;
        // One paper with one course result. To give a student several courses or exams, call this
        // once for each.
        k->sonuclar = {s};
        b.kagitlar = {k};
        servis->sinavBilgileri.push_back(std::move(b));
    }
};

// Every figure worked out by hand from the fixture's answer counts (1 point per question).
TEST_F(SinavlarOgrenciTest, TreeOfTheFixture)
{
    // Uses the defaults, so negatives are stored as 0 and classes are grouped.
    const auto d = veri();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].dersAd, QStringLiteral("Matematik"));
    EXPECT_EQ(d[1].dersAd, QStringLiteral("Türkçe"));
    // The paper without a class reads back with an empty class text: a class of its own,
    // which the natural order puts last.
    EXPECT_EQ(sinifAdlari(d[0]), (QStringList{"9A", "9B", ""}));
    const SinifData& a9 = sinif(d[0], "9A");
    EXPECT_EQ(numaralar(a9), (QStringList{"101", "102", "103"}));

    // 102 was absent from Deneme 2: two entries numbered by date, averages over two.
    const OgrenciData& o102 = ogrenci(a9, "102");
    // The numbers run over the exams the student sat, without a gap for the missed one: Deneme 3
    // becomes number 2 here, while it is number 3 for a student who sat all three.
    EXPECT_EQ(sinavlar(o102), (QStringList{"Deneme 1#1", "Deneme 3#2"}));
    EXPECT_EQ(o102.ad, QStringLiteral("Belsura Kanvip"));
    EXPECT_EQ(o102.getAd(), QStringLiteral("9A (102) Belsura Kanvip"));
    EXPECT_DOUBLE_EQ(o102.sinavlar[0].net, 5);
    EXPECT_DOUBLE_EQ(o102.sinavlar[1].net, 6.25);
    // (5 + 6.25) / 2 = 5.625. Dividing by the three exams of the course instead would give 3.75.
    EXPECT_DOUBLE_EQ(o102.netOrt, 5.625);
    EXPECT_DOUBLE_EQ(o102.dogruOrt, 6.5);
    EXPECT_DOUBLE_EQ(o102.yanlisOrt, 3.5);
    // Percentages set an average against the question or point total: 6.5 right answers of 10 make
    // 65, and a net of 5.625 of 10 makes 56.25. Points equal the net here because a question is
    // worth 1 point.
    EXPECT_DOUBLE_EQ(o102.dogruYuzde, 65);
    EXPECT_DOUBLE_EQ(o102.netYuzde, 56.25);
    EXPECT_DOUBLE_EQ(o102.puanYuzde, 56.25);
    EXPECT_DOUBLE_EQ(o102.toplamPuanOrt, 10);
    EXPECT_DOUBLE_EQ(o102.sinavlar[1].dogruYuzde, 70);

    // A class average is the mean of its students' averages (26.75/3, 5.625, 4.5), not the
    // mean of its eight results (6.4375).
    EXPECT_NEAR(a9.netOrt, (26.75 / 3 + 5.625 + 4.5) / 3, 1e-12);
    // The factor 10 is 100 percent over the maximum of 10 points. The tolerance is wider than for
    // the net because the value is ten times larger and takes more rounding steps.
    EXPECT_NEAR(a9.puanYuzde, 10 * (26.75 / 3 + 5.625 + 4.5) / 3, 1e-9);
    EXPECT_DOUBLE_EQ(a9.toplamPuanOrt, 10);

    // Deneme 3 has no Türkçe key: that entry's points percentage is 0 and 102's average
    // maximum falls to (10 + 0) / 2.
    const OgrenciData& t102 = ogrenci(sinif(d[1], "9A"), "102");
    EXPECT_DOUBLE_EQ(t102.sinavlar[1].toplamPuan, 0);
    EXPECT_DOUBLE_EQ(t102.sinavlar[1].puanYuzde, 0);
    EXPECT_DOUBLE_EQ(t102.sinavlar[0].puanYuzde, 50);
    EXPECT_DOUBLE_EQ(t102.toplamPuanOrt, 5);
    // The percentage sets average points against the average maximum, not the mean of the entries'
    // own percentages, which would be (50 + 0) / 2 = 25. An exam without a maximum still counts
    // its points, so the result can pass 100: 110 percent of 5 is an average of 5.5 points.
    EXPECT_DOUBLE_EQ(t102.puanYuzde, 110);

    // 202: 9B in two exams, the paper without a class in the third.
    EXPECT_EQ(sinavlar(ogrenci(sinif(d[0], "9B"), "202")), (QStringList{"Deneme 1#1", "Deneme 2#2"}));
    // A student belongs to the class written on each paper, so with grouping on the same number
    // appears under two classes, and the exam numbering starts again at 1 in each.
    EXPECT_EQ(sinavlar(ogrenci(sinif(d[0], ""), "202")), (QStringList{"Deneme 3#1"}));
}

TEST_F(SinavlarOgrenciTest, ZeroingAndGrouping)
{
    // Zeroed: -1.25 stores 0; kept: the averages go negative.
    const auto sifir = veri(true, true, true);
    // 202 in 9B has nets of -1.25 and 1.5. Zeroing acts on each entry before averaging, giving (0
    // + 1.5) / 2 = 0.75. Zeroing only the finished average would leave 0.125.
    const OgrenciData& z = ogrenci(sinif(sifir[0], "9B"), "202");
    EXPECT_DOUBLE_EQ(z.sinavlar[0].net, 0);
    EXPECT_DOUBLE_EQ(z.sinavlar[0].puan, 0);
    EXPECT_DOUBLE_EQ(z.netOrt, 0.75);
    EXPECT_DOUBLE_EQ(ogrenci(sinif(sifir[0], ""), "202").netOrt, 0);

    // Same data with negatives kept: (-1.25 + 1.5) / 2 = 0.125 for 9B, and the single -2.5 of the
    // class without a name passes unchanged through the student's average to the class average and
    // to -25 percent of 10 points.
    const auto acik = veri(true, true, false);
    const OgrenciData& n = ogrenci(sinif(acik[0], "9B"), "202");
    EXPECT_DOUBLE_EQ(n.sinavlar[0].net, -1.25);
    EXPECT_DOUBLE_EQ(n.netOrt, 0.125);
    const SinifData& bos = sinif(acik[0], "");
    EXPECT_DOUBLE_EQ(bos.netOrt, -2.5);
    EXPECT_DOUBLE_EQ(bos.puanOrt, -2.5);
    EXPECT_DOUBLE_EQ(bos.puanYuzde, -25);

    // Grouping off: one class node without a name; 202 matched by number across classes,
    // with the class of his first paper (Deneme 2 is the first exam met).
    const auto tek = veri(true, false, false);
    ASSERT_EQ(tek[0].siniflar.size(), 1u);
    EXPECT_EQ(tek[0].siniflar[0].sinifAd, std::nullopt);
    const OgrenciData& t = ogrenci(tek[0].siniflar[0], "202");
    EXPECT_EQ(t.sinif, QStringLiteral("9B"));
    EXPECT_EQ(sinavlar(t), (QStringList{"Deneme 1#1", "Deneme 2#2", "Deneme 3#3"}));
    // The three entries that grouping splits over two classes now share one average: -2.25 / 3 =
    // -0.75.
    EXPECT_DOUBLE_EQ(t.netOrt, (-1.25 + 1.5 - 2.5) / 3);
    // Five students, although grouping gives six student nodes (3 + 2 + 1), because the two nodes
    // of 202 merge into one.
    EXPECT_EQ(tek[0].siniflar[0].ogrenciler.size(), 5u);
}

TEST_F(SinavlarOgrenciTest, GeneralFormsMakeOneUnnamedCourse)
{
    // Course id 0 stands for no particular course. Both exams use it, so the test also shows that
    // such results gather under one course node instead of one for each exam.
    sinavEkle("Genel", 5, "9A", "101", "Arvenk Tolusu", 0, 3, 10);
    sinavEkle("Genel 2", 6, "9A", "101", "Arvenk Tolusu", 0, 5, 10);
    const auto d = veri();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].dersUid, 0) << "an absent name sorts as empty text";
    EXPECT_EQ(d[0].dersAd, std::nullopt);
    ASSERT_EQ(d[0].siniflar.size(), 1u);
    const OgrenciData& o = ogrenci(d[0].siniflar[0], "101");
    EXPECT_EQ(sinavlar(o), (QStringList{"Genel#1", "Genel 2#2"}));
    // Nets of 3 and 5 average 4, which is 40 percent of the 10 points passed as maximum. The class
    // holds only this student, so the course figure is the same.
    EXPECT_DOUBLE_EQ(o.netOrt, 4);
    EXPECT_DOUBLE_EQ(d[0].puanYuzde, 40);
}

TEST_F(SinavlarOgrenciTest, SortKeys)
{
    // One sort setting with the order expected at every level of the tree. Empty dersler and
    // siniflar mark the key whose upper levels are checked by comparing percentages instead of by
    // a fixed list.
    struct Durum {
        const char* anahtar;
        bool artan;
        QStringList dersler;
        QStringList siniflar; // Matematik
        QStringList ogrenciler; // Matematik 9A
        QStringList t102;       // Türkçe 9A, 102's entries
    };
    // Keys "1", "2" and "5" give the same orders on this fixture, key "3" sorts by points
    // percentage, and key "4" keeps the order of meeting, so its direction has no effect on the
    // result.
    const Durum durumlar[] = {
        {"1", true, {"Matematik", "Türkçe"}, {"9A", "9B", ""}, {"101", "102", "103"}, {"Deneme 1#1", "Deneme 3#2"}},
        {"1", false, {"Türkçe", "Matematik"}, {"", "9B", "9A"}, {"103", "102", "101"}, {"Deneme 3#2", "Deneme 1#1"}},
        {"2", true, {"Matematik", "Türkçe"}, {"9A", "9B", ""}, {"101", "102", "103"}, {"Deneme 1#1", "Deneme 3#2"}},
        {"2", false, {"Türkçe", "Matematik"}, {"", "9B", "9A"}, {"103", "102", "101"}, {"Deneme 3#2", "Deneme 1#1"}},
        {"5", true, {"Matematik", "Türkçe"}, {"9A", "9B", ""}, {"101", "102", "103"}, {"Deneme 1#1", "Deneme 3#2"}},
        {"5", false, {"Türkçe", "Matematik"}, {"", "9B", "9A"}, {"103", "102", "101"}, {"Deneme 3#2", "Deneme 1#1"}},
        // Points percentage: 9A Matematik 103 45, 102 56.25, 101 89.2; 102's Türkçe 0 and 50.
        {"3", true, {}, {}, {"103", "102", "101"}, {"Deneme 3#2", "Deneme 1#1"}},
        {"3", false, {}, {}, {"101", "102", "103"}, {"Deneme 1#1", "Deneme 3#2"}},
        // Unsorted: first met (Deneme 2 comes first, where 102 was absent).
        {"4", true, {"Matematik", "Türkçe"}, {"9A", "9B", ""}, {"101", "103", "102"}, {"Deneme 1#1", "Deneme 3#2"}},
        {"4", false, {"Matematik", "Türkçe"}, {"9A", "9B", ""}, {"101", "103", "102"}, {"Deneme 1#1", "Deneme 3#2"}},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(std::string(c.anahtar) + (c.artan ? " up" : " down"));
        const auto d = veri(c.artan, true, true, c.anahtar);
        ASSERT_EQ(d.size(), 2u);
        // The sort under test may put either course first, so each is picked by name before its
        // classes are looked at.
        const DersData& mat = d[0].dersAd == "Matematik" ? d[0] : d[1];
        const DersData& tr = d[0].dersAd == "Matematik" ? d[1] : d[0];
        if (!c.dersler.isEmpty()) {
            EXPECT_EQ((QStringList{*d[0].dersAd, *d[1].dersAd}), c.dersler);
            EXPECT_EQ(sinifAdlari(mat), c.siniflar);
        } else {
            // By points percentage, both levels.
            EXPECT_EQ(d[0].puanYuzde < d[1].puanYuzde, c.artan);
            // Rising order accepts equal neighbours. Falling order needs each value strictly below
            // the one before, since a tie would make the comparison true where false is expected.
            for (size_t i = 1; i < mat.siniflar.size(); ++i)
                EXPECT_EQ(mat.siniflar[i - 1].puanYuzde <= mat.siniflar[i].puanYuzde, c.artan);
        }
        EXPECT_EQ(numaralar(sinif(mat, "9A")), c.ogrenciler);
        EXPECT_EQ(sinavlar(ogrenci(sinif(tr, "9A"), "102")), c.t102);
    }
    // By name the entries follow the exam name, the numbers keep the date order.
    const auto ad = veri(false, true, true, "1");
    // Descending by name puts Türkçe first, so Matematik is at index 1. Student 101 sat all three
    // exams; the entries are reversed, yet each keeps its date number.
    EXPECT_EQ(sinavlar(ogrenci(sinif(ad[1], "9A"), "101")), (QStringList{"Deneme 3#3", "Deneme 2#2", "Deneme 1#1"}));
}

TEST_F(SinavlarOgrenciTest, EveryCallRebuilds)
{
    // One service is kept across the calls here, unlike in veri, because the test is about what a
    // later call does to the list from an earlier one.
    OgrenciOrtalamaDataServis s(servis);
    std::vector<DersData>* a = QCoro::waitFor(s.getData(true, true, true, "2"));
    // The size has to be read before the second call, which refills the object that a points to.
    const size_t n = a->size();
    std::vector<DersData>* b = QCoro::waitFor(s.getData(true, false, true, "2"));
    EXPECT_EQ(a, b) << "the same list object";
    // A call that appended to the list instead of replacing it would give twice as many courses.
    EXPECT_EQ(b->size(), n);
    // Grouping was switched off for the second call, so a single class node proves that the
    // contents were rebuilt, not just that the count stayed the same.
    EXPECT_EQ((*b)[0].siniflar.size(), 1u);
    servis->sinavBilgileri.clear();
    // With no exams left the call still returns a list, an empty one. Courses from the earlier
    // calls must not survive in it.
    EXPECT_TRUE(QCoro::waitFor(s.getData(true, true, true, "2"))->empty());
}

// Adds what the reports need on top of the data fixture: a loaded language for the labels and a
// known text direction after each test.
class SinavlarOgrenciRaporTest : public SinavlarOgrenciTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first and builds the data; the language is then loaded for each
        // test, so one that stopped early under another language does not affect the next.
        SinavlarOgrenciTest::SetUp();
        sinav_rapor_test::turkceYukle();
    }
    void TearDown() override
    {
        // The direction sits in a singleton shared by the whole test process. TearDown also runs
        // after a failed ASSERT, so this is the place that restores it even when a right-to-left
        // test stops halfway.
        GenelAyar::inst().ayarServis().setMetinYonu(0);
        SinavlarOgrenciTest::TearDown();
    }
    // Short date text as the tables show it, for the 10th of a month. Exams added with sinavEkle
    // fall on the 1st, so this does not give their dates.
    static QString tarih(int ay) { return ZamanHelper::getTarihKisa(QDateTime(QDate(2026, ay, 10), QTime(9, 0), Qt::UTC)); }
    // Returns a copy of the first table whose second title equals the given text. A student has
    // one table for each course, so the course sorted first wins, which is Matematik in these
    // tests. The size check comes first because the second title is read by index.
    static std::optional<TabloData> tablo(const RaporBase& r, const QString& ogrenciBaslik)
    {
        for (const TabloData& t : r.tablolar.liste())
            if (t.basliklar.size() == 2 && t.basliklar[1].second == ogrenciBaslik)
                return t;
        return std::nullopt;
    }
};

TEST_F(SinavlarOgrenciRaporTest, SimpleAndDetailedTables)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    sinavlar::ogrenci::OgrenciBasitRapor b(servis);
    EXPECT_EQ(b.ayarGrupId(), 44);
    EXPECT_EQ(b.logDetayliAd(), "sinavlar_ogrenci_basit");
    EXPECT_EQ(b.raporAd(), g.basit());
    EXPECT_EQ(b.getRaporlananAd(), g.itemRaporlari(g.karsilastirma()));
    EXPECT_EQ(b.gorunumType(), GorunumType::tabloVeGrafik);
    EXPECT_TRUE(b.isGrafikDestekli());
    QCoro::waitFor(b.setIcerik());
    // Matematik: 1 + 3 + 2 students, Türkçe the same.
    ASSERT_EQ(b.tablolar.size(), 12u);
    // Tables and charts come in matching numbers, one pair for each student node.
    ASSERT_EQ(b.grafikler.size(), 12u);
    const std::optional<TabloData> t = tablo(b, "9A (102) Belsura Kanvip");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->basliklar[0], std::make_pair(u.ders(), std::optional<QString>("Matematik")));
    EXPECT_EQ(t->basliklar[1].first, g.ogrenci());
    // Row 0 holds the column heads, so the exams start at row 1. Figures are shown with one
    // decimal, as 6.25 becomes "6.3".
    EXPECT_EQ(t->satirlar, (QList<QStringList>{{g.no(), g.tarih(), u.sinav(), g.net(), g.puan()},
                                               {"1", tarih(2), "Deneme 1", "5.0", "5.0"},
                                               {"2", tarih(4), "Deneme 3", "6.3", "6.3"}}));
    EXPECT_EQ(t->hizalamalar, (QList<HizalamaType>{HizalamaType::orta, HizalamaType::orta, HizalamaType::sol,
                                                   HizalamaType::orta, HizalamaType::orta}));
    // The summary has its own three rows: heads, averages, percentages. The average 5.625 is shown
    // as "5.6" and 56.25 percent as "%56.3", with the sign in front.
    EXPECT_EQ(t->ozetSatirlar, (QList<QStringList>{{"", g.net(), g.puan()},
                                                   {g.ortalama(), "5.6", "5.6"},
                                                   {g.yuzde(), "%56.3", "%56.3"}}));
    EXPECT_EQ(t->ozetHizalamalar, (QList<HizalamaType>{HizalamaType::sol, HizalamaType::sag, HizalamaType::sag}));

    sinavlar::ogrenci::OgrenciDetayliRapor d(servis);
    EXPECT_EQ(d.ayarGrupId(), 45);
    EXPECT_EQ(d.logDetayliAd(), "sinavlar_ogrenci_detayli");
    QCoro::waitFor(d.setIcerik());
    std::optional<TabloData> e = tablo(d, "9A (102) Belsura Kanvip");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->satirlar[0], (QStringList{g.no(), g.tarih(), u.sinav(), u.dogru(), u.yanlis(), u.bos(), g.net(), g.puan()}));
    // The detailed report adds right, wrong and blank counts before the net: 7 right and 3 wrong
    // of 10 leave 0 blank and a net of 6.25.
    EXPECT_EQ(e->satirlar[2], (QStringList{"2", tarih(4), "Deneme 3", "7.0", "3.0", "0.0", "6.3", "6.3"}));
    EXPECT_EQ(e->ozetSatirlar[1], (QStringList{g.ortalama(), "6.5", "3.5", "0.0", "5.6", "5.6"}));
    EXPECT_EQ(e->ozetSatirlar[2], (QStringList{g.yuzde(), "%65.0", "%35.0", "%0.0", "%56.3", "%56.3"}));

    // Data type 1: percentages in the cells, the summary rows unchanged.
    d.setDataType(1);
    QCoro::waitFor(d.setIcerik());
    e = tablo(d, "9A (102) Belsura Kanvip");
    ASSERT_TRUE(e);
    // Each cell is divided by its own exam's total: 7 of 10 gives 70, and a net of 6.25 of 10
    // gives 62.5. This differs from the 56.3 of the summary, which covers both exams.
    EXPECT_EQ(e->satirlar[2], (QStringList{"2", tarih(4), "Deneme 3", "%70.0", "%30.0", "%0.0", "%62.5", "%62.5"}));
    EXPECT_EQ(e->ozetSatirlar[1], (QStringList{g.ortalama(), "6.5", "3.5", "0.0", "5.6", "5.6"}));
    // -17 at 1: no sign anywhere.
    d.setYuzdeGorunumType(1);
    QCoro::waitFor(d.setIcerik());
    for (const TabloData& x : d.tablolar.liste()) {
        for (const QStringList& s : x.satirlar)
            EXPECT_FALSE(s.join(' ').contains('%')) << s.join(' ').toStdString();
        for (const QStringList& s : x.ozetSatirlar)
            EXPECT_FALSE(s.join(' ').contains('%')) << s.join(' ').toStdString();
    }
}

TEST_F(SinavlarOgrenciRaporTest, StudentCharts)
{
    sinavlar::ogrenci::OgrenciBasitRapor b(servis);
    QCoro::waitFor(b.setIcerik());
    const DilGenel& g = DilGenel::inst();
    const std::vector<GrupData> l = b.grafikler.liste();
    // The tables' order: Matematik 9A 101, 102, 103, 9B 201, 202, then 202 without a class.
    const GrupData& c = l[1];
    // The chart title joins course, class, number and name, and ends with the kind of value shown:
    // the count label here, the percentage label for data type 1.
    EXPECT_EQ(c.baslik, "Matematik 9A (102) Belsura Kanvip (" + g.adet() + ")");
    ASSERT_EQ(c.seriler.size(), 1);
    EXPECT_EQ(c.seriler[0].ad, g.puan());
    // Chart points carry the rounded values of the table cells, 6.3 and not 6.25.
    EXPECT_EQ(c.seriler[0].degerler, (QList<double>{5.0, 6.3}));
    // A student of one exam: one row, one point.
    EXPECT_EQ(b.tablolar.liste()[5].satirlar.size(), 2);
    // Index 5 is 202 in the class without a name, who has one exam there: the table has a head row
    // and one data row, the chart a single value.
    EXPECT_EQ(l[5].seriler[0].degerler.size(), 1);

    sinavlar::ogrenci::OgrenciDetayliRapor d(servis);
    d.setDataType(1);
    QCoro::waitFor(d.setIcerik());
    const GrupData& p = d.grafikler.liste()[1];
    EXPECT_EQ(p.baslik, "Matematik 9A (102) Belsura Kanvip (" + g.yuzde() + ")");
    ASSERT_EQ(p.seriler.size(), 3);
    // The detailed chart's first two series are right and wrong answers, as percentages of the 10
    // questions: 6 and 7 right, 4 and 3 wrong.
    EXPECT_EQ(p.seriler[0].degerler, (QList<double>{60.0, 70.0}));
    EXPECT_EQ(p.seriler[1].degerler, (QList<double>{40.0, 30.0}));
}

// Negatives kept: cells, summaries and chart values show them.
TEST_F(SinavlarOgrenciRaporTest, NegativesKept)
{
    sinavlar::ogrenci::OgrenciOrtalamaRapor o(servis);
    // Type 0 keeps negative results, as sifirla = false does in the data tests. It has to be set
    // before setIcerik, which computes the rows.
    o.setNegatifPuanType(0);
    QCoro::waitFor(o.setIcerik());
    // Matematik's class of the paper without a class: 202 at -2.5.
    const TabloData t = o.tablolar.liste()[2];
    // mid(4) skips row number, class, student number and name, leaving the exam count, the net and
    // the points.
    EXPECT_EQ(t.satirlar[1].mid(4), (QStringList{"1", "-2.5", "-2.5"}));
    EXPECT_EQ(t.ozetSatirlar[1].mid(1), (QStringList{"-2.5", "-2.5"}));
    EXPECT_EQ(o.grafikler.liste()[2].seriler[0].degerler, (QList<double>{-2.5}));
    sinavlar::ogrenci::OgrenciBasitRapor b(servis);
    b.setNegatifPuanType(0);
    QCoro::waitFor(b.setIcerik());
    // This report has one table per student, so the same paper is at index 5 instead of 2, and
    // only three columns come before the net.
    EXPECT_EQ(b.tablolar.liste()[5].satirlar[1].mid(3), (QStringList{"-2.5", "-2.5"}));
    EXPECT_EQ(b.tablolar.liste()[5].ozetSatirlar[1].mid(1), (QStringList{"-2.5", "-2.5"}));
    EXPECT_EQ(b.grafikler.liste()[5].seriler[0].degerler, (QList<double>{-2.5}));
}

TEST_F(SinavlarOgrenciRaporTest, Masking)
{
    // Two students with the same name whose numbers both start with 12. They differ only in number
    // length, which a masked text must not show.
    sinavEkle("Deneme 9", 5, "9A", "123", "Test Öğrenci", fixture.matematikId, 3, 10);
    sinavEkle("Deneme 10", 6, "9A", "12345", "Test Öğrenci", fixture.matematikId, 3, 10);
    sinavlar::ogrenci::OgrenciBasitRapor b(servis);
    b.setGizlemeType(1);
    QCoro::waitFor(b.setIcerik());
    // Level 1 keeps the first character of each word and replaces the rest with three stars,
    // whatever its length. In "(123)" that first character is the bracket, so no digit is left.
    const QString gizli = "9*** (*** T*** Ö***";
    const std::vector<TabloData> tl = b.tablolar.liste();
    const std::vector<GrupData> gl = b.grafikler.liste();
    bool bulundu = false;
    // One index serves both lists because the chart at a position belongs to the table at the same
    // position. This checks that the chart title is masked along with the table title.
    for (size_t i = 0; i < tl.size(); ++i) {
        EXPECT_NE(tl[i].basliklar[1].second, "9A (123) Test Öğrenci");
        EXPECT_FALSE(gl[i].baslik.contains("Test")) << gl[i].baslik.toStdString();
        if (tl[i].basliklar[1].second == gizli) {
            bulundu = true;
            EXPECT_EQ(gl[i].baslik, "Matematik " + gizli + " (" + DilGenel::inst().adet() + ")");
        }
    }
    // Without this the test would pass even if the masked title never appeared, since the check on
    // it sits inside a condition.
    EXPECT_TRUE(bulundu);

    sinavlar::ogrenci::OgrenciOrtalamaRapor o(servis);
    EXPECT_EQ(o.ayarGrupId(), 46);
    EXPECT_EQ(o.logDetayliAd(), "sinavlar_ogrenci_ortalama");
    EXPECT_EQ(o.raporAd(), DilGenel::inst().ortalamalar());
    EXPECT_EQ(o.gizlenecekListe(), "1,2");
    // 12345 sorts after 123: the last row of 9A.
    auto satir = [&] {
        for (const TabloData& t : o.tablolar.liste())
            if (t.basliklar[1].second == "9A")
                return t.satirlar.last();
        return QStringList();
    };
    struct Durum {
        int seviye;
        QString liste;
        QString numara, ad;
    };
    // Level 2 keeps two characters of each word. The list chooses the columns: "2" alone masks the
    // number and leaves the name, so "1" is the name. An empty list or level -1 masks nothing.
    const Durum durumlar[] = {
        {2, "1,2", "12***", "Te*** Öğ***"},
        {2, "2", "12***", "Test Öğrenci"},
        {2, "", "12345", "Test Öğrenci"},
        {-1, "1,2", "12345", "Test Öğrenci"},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.seviye);
        SCOPED_TRACE(c.liste.toStdString());
        o.setGizlemeType(c.seviye);
        o.setGizlenecekListe(c.liste);
        QCoro::waitFor(o.setIcerik());
        const QStringList s = satir();
        ASSERT_EQ(s.size(), 7);
        EXPECT_EQ(s[2], c.numara);
        EXPECT_EQ(s[3], c.ad);
    }
}

TEST_F(SinavlarOgrenciRaporTest, AveragesTable)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    sinavlar::ogrenci::OgrenciOrtalamaRapor o(servis);
    QCoro::waitFor(o.setIcerik());
    // Two courses with three classes each, the class with the empty name included.
    ASSERT_EQ(o.tablolar.size(), 6u);
    ASSERT_EQ(o.grafikler.size(), 6u);
    const TabloData t = o.tablolar.liste()[0];
    EXPECT_EQ(t.basliklar[0], std::make_pair(u.ders(), std::optional<QString>("Matematik")));
    EXPECT_EQ(t.basliklar[1], std::make_pair(u.sinif(), std::optional<QString>("9A")));
    // One row for each student with the number of exams sat and the averages: 101 has 26.75 / 3 =
    // 8.917, shown as "8.9".
    EXPECT_EQ(t.satirlar, (QList<QStringList>{
                              {g.no(), u.sinif(), g.ogrenciNumara(), g.adSoyad(), g.itemSayisi(u.sinav()), g.net(), g.puan()},
                              {"1", "9A", "101", "Arvenk Tolusu", "3", "8.9", "8.9"},
                              {"2", "9A", "102", "Belsura Kanvip", "2", "5.6", "5.6"},
                              {"3", "9A", "103", "Cemrok Dalvizi", "3", "4.5", "4.5"}}));
    EXPECT_EQ(t.hizalamalar.size(), 7);
    EXPECT_EQ(t.hizalamalar[3], HizalamaType::sol);
    // Means of the students' means: (8.917 + 5.625 + 4.5) / 3.
    EXPECT_EQ(t.ozetSatirlar, (QList<QStringList>{{"9A", g.net(), g.puan()},
                                                  {g.ortalama(), "6.3", "6.3"},
                                                  {g.yuzde(), "%63.5", "%63.5"}}));
    const GrupData c = o.grafikler.liste()[0];
    EXPECT_EQ(c.baslik, "Matematik 9A (" + g.adet() + ")");
    // One chart value for each student, in row order.
    EXPECT_EQ(c.seriler[0].degerler, (QList<double>{8.9, 5.6, 4.5}));

    o.setDataType(1);
    QCoro::waitFor(o.setIcerik());
    const TabloData y = o.tablolar.liste()[0];
    EXPECT_EQ(y.satirlar[2].mid(5), (QStringList{"%56.3", "%56.3"}));
    // t is a copy, so it still holds the earlier summary after the refill. The summary always
    // shows both averages and percentages and does not depend on the data type.
    EXPECT_EQ(y.ozetSatirlar, t.ozetSatirlar);
    EXPECT_EQ(o.grafikler.liste()[0].baslik, "Matematik 9A (" + g.yuzde() + ")");

    // Grouping off: one table per course, the class column keeps each student's class.
    o.setDataType(0);
    // Type 0 turns grouping off for the report, so the six class tables become one for each
    // course.
    o.setGruplandirmaType(0);
    QCoro::waitFor(o.setIcerik());
    ASSERT_EQ(o.tablolar.size(), 2u);
    const TabloData z = o.tablolar.liste()[0];
    EXPECT_EQ(z.basliklar[1].second, std::nullopt);
    // One head row and five students; 202 appears once, as in the ungrouped tree. Row 4 is the
    // first student after the three of 9A.
    EXPECT_EQ(z.satirlar.size(), 6);
    EXPECT_EQ(z.satirlar[4][1], "9B");
    // With no class to name, the summary's corner cell is empty and the chart title drops the
    // class part.
    EXPECT_EQ(z.ozetSatirlar[0][0], "");
    EXPECT_EQ(o.grafikler.liste()[0].baslik, "Matematik (" + g.adet() + ")");
}

// The document record a report writes from; waitFor needs a default-constructible result.
QCoro::Task<std::optional<DokumanData>> dokuman(RaporBase& r)
{
    std::optional<DokumanData> d = co_await r.getDokumanData();
    co_return d;
}

// Under Arabic, Persian and Urdu the table titles of both reports read on the page as they are
// meant: the course and the class at the start (the right), then the student's number in brackets
// whole and beside the name; a name of Latin and Arabic words stays whole, its words side by side
// in reading order, and the text layer reads each title on one line; each page's footer reads the
// page before the count.
TEST_F(SinavlarOgrenciRaporTest, MixedScriptTitlesAndFooterRightToLeft)
{
    // A course used by no other exam, so that its name picks out exactly the title lines of the
    // three students added here.
    auto fen = std::make_shared<DersEntity>();
    fen->a = 7001;
    fen->c = QStringLiteral("Fen Bilimleri");
    servis->dersler.push_back(fen);
    const QString arapca = QString::fromUtf8("سارة خالد");
    const QString karisik = QString::fromUtf8("Leyla حسن");
    const QString hasan = QString::fromUtf8("حسن");
    const QString latin = QStringLiteral("Leyla Demir");
    // The names cover the three cases: Arabic only, mixed, and Latin only. 9-B is added before
    // 9-A, so the titles expected later also depend on sorting.
    for (const auto& [sinif, numara, ad] : {std::tuple{"9-B", "203", arapca}, std::tuple{"9-A", "102", karisik},
                                            std::tuple{"9-A", "104", latin}}) {
        // Two exams for each student, with nets of 6 and 7 out of 10.
        sinavEkle("Deneme 9", 5, sinif, numara, ad, fen->a, 6, 10);
        sinavEkle("Deneme 10", 6, sinif, numara, ad, fen->a, 7, 10);
    }
    // Takes its text by value and reverses that copy. It gives an Arabic word as its letters stand
    // from left to right on the page.
    const auto ters = [](QString s) {
        std::reverse(s.begin(), s.end());
        return s;
    };
    // The words of a line as they stand on the page, Arabic letters as the shaped forms drawn.
    const auto sade = [](const QString& s) {
        // Compatibility normalization turns the shaped Arabic letter forms back into the plain
        // letters of the expected texts. The characters removed next are invisible direction
        // marks, which would otherwise break the comparisons.
        QString m = s.normalized(QString::NormalizationForm_KC);
        m.remove(QChar(0x202B)).remove(QChar(0x202C)).remove(QChar(0x202A));
        return m;
    };
    for (const char* dil : {"ar", "fa", "ur"}) {
        SCOPED_TRACE(dil);
        sinav_rapor_test::dilYukle(QString::fromLatin1(dil));
        // The page order checked below only holds for right-to-left layout, so there is no point
        // in going on without it.
        ASSERT_TRUE(GenelAyar::inst().isRtl());
        // Builds the bracketed number with the digits GenelAyar uses for the loaded language, so
        // the same expectations serve all three languages.
        const auto no = [](const char* n) { return "(" + GenelAyar::inst().toStringDil(QString::fromLatin1(n)) + ")"; };
        sinavlar::ogrenci::OgrenciBasitRapor basit(servis);
        sinavlar::ogrenci::OgrenciDetayliRapor detayli(servis);
        for (RaporBase* r : std::initializer_list<RaporBase*>{&basit, &detayli}) {
            QCoro::waitFor(r->setIcerik());
            std::optional<DokumanData> kayit = QCoro::waitFor(dokuman(*r));
            ASSERT_TRUE(kayit);
            // The record is moved into the PDF builder, so kayit must not be read after this.
            PdfGenelOlusturucu o(std::move(*kayit));
            // A fixed date gives every footer a text it can be found by, whatever day the test
            // runs.
            o.footerTarih = QStringLiteral("5.3.2026");
            // A failed save becomes an empty array, which the page count check then has to catch.
            const QByteArray pdf = o.getDokuman().kaydet().value_or(QByteArray());
            const int adet = pdfSayfaAdet(pdf);
            // More than one page is needed to see the page number change while the total stays the
            // same.
            ASSERT_GT(adet, 1);
            // Each line as it stands on the page, left to right; Arabic letters come as the shaped
            // forms drawn, so an Arabic word reads backwards.
            QStringList basliklar, altBilgiler, beklenen;
            for (const QString& satir : pdfCizimSirasi(pdf).split(QLatin1Char('\n'))) {
                const QString s = sade(satir);
                if (s.contains(QLatin1String("Bilimleri")))
                    basliklar << s;
                if (s.contains(QLatin1String("5.3.2026")))
                    altBilgiler << s;
            }
            // With Arabic in the name, course and class stand at the right end and the number and
            // name follow to the left. A title with only Latin words reads from left to right as a
            // whole.
            EXPECT_EQ(basliklar, (QStringList{ters(hasan) + " Leyla " + no("102") + " Fen Bilimleri 9-A",
                                              "Fen Bilimleri 9-A " + no("104") + " Leyla Demir",
                                              ters(arapca) + " " + no("203") + " Fen Bilimleri 9-B"}));
            for (int p = 1; p <= adet; ++p)
                beklenen << QStringLiteral("%1 %2 / %3 5.3.2026").arg(DilGenel::inst().sayfa()).arg(p).arg(adet);
            // Exactly one footer for each page, in page order; a missing or repeated one changes
            // the list.
            EXPECT_EQ(altBilgiler, beklenen);
            // The mixed name's two words stand side by side, its number right beside them.
            bool bulundu = false;
            for (int p = 1; p <= adet; ++p) {
                // Text order alone does not show whether words are close together, so the word
                // boxes are measured as well.
                const QList<PdfKelime> k = pdfKelimeler(pdf, p);
                const auto bul = [&](const QString& yazi) {
                    return std::find_if(k.begin(), k.end(), [&](const PdfKelime& w) { return sade(w.yazi) == yazi; });
                };
                const auto ley = bul(QStringLiteral("Leyla"));
                const auto has = bul(ters(hasan));
                // The bracketed number may come as one word or in pieces. The length test skips a
                // lone bracket, which is also part of the searched text.
                const auto numara = std::find_if(k.begin(), k.end(), [&](const PdfKelime& w) {
                    return no("102").contains(sade(w.yazi)) && sade(w.yazi).size() > 1;
                });
                if (has == k.end())
                    continue;
                // Only pages with the Arabic word are measured, and this flag makes sure there was
                // at least one.
                bulundu = true;
                ASSERT_NE(ley, k.end());
                ASSERT_NE(numara, k.end());
                // The word height serves as the measure, so the limits follow the font size: a gap
                // has to be above zero, meaning no overlap, and below half the height, about one
                // blank.
                const double boy = ley->kutu.height();
                EXPECT_NEAR(has->kutu.center().y(), ley->kutu.center().y(), boy / 2);
                EXPECT_GT(ley->kutu.left() - has->kutu.right(), 0);
                EXPECT_LT(ley->kutu.left() - has->kutu.right(), boy / 2);
                // "(102)" is one word or three; its left edge is a blank from the name.
                const double solKenar = numara->yazi.startsWith(QLatin1Char('(')) ? numara->kutu.left()
                                                                                : numara->kutu.left() - 5;
                // If the number came without its bracket, 5 units were taken off its left edge to
                // allow for the bracket, so that both cases measure the gap from the name to the
                // bracket.
                EXPECT_GT(solKenar - ley->kutu.right(), 0);
                EXPECT_LT(solKenar - ley->kutu.right(), boy / 2);
                EXPECT_NEAR(numara->kutu.center().y(), ley->kutu.center().y(), boy / 2);
            }
            EXPECT_TRUE(bulundu);
            // The text layer reads each title on one line, the name whole and its number beside it.
            QStringList satirlar;
            // Now the text is read as a user would select or search it, where Arabic words come in
            // reading order. This is why the plain hasan and arapca are expected below and not
            // their reversed forms.
            for (int p = 1; p <= adet; ++p)
                for (const QString& satir : pdfAlanMetni(pdf, p, QRectF(0, 0, 1000, 1000)).split(QLatin1Char('\n')))
                    if (satir.contains(QLatin1String("Bilimleri")))
                        satirlar << sade(satir).simplified();
            // Three lines for three titles: a title broken over two lines or drawn twice would
            // shift the indexes used next.
            ASSERT_EQ(satirlar.size(), 3);
            EXPECT_TRUE(satirlar[0].contains("Leyla " + no("102") + " Fen Bilimleri 9-A")) << satirlar[0].toStdString();
            EXPECT_TRUE(satirlar[0].contains(hasan)) << satirlar[0].toStdString();
            EXPECT_TRUE(satirlar[1].contains("Fen Bilimleri 9-A " + no("104") + " Leyla Demir")) << satirlar[1].toStdString();
            // Where an Arabic word meets a bracket, the tool takes the bracket into the Arabic part.
            const QString digitler = no("203").mid(1, 3);
            EXPECT_TRUE(satirlar[2].contains(digitler + ") Fen Bilimleri 9-B")) << satirlar[2].toStdString();
            EXPECT_TRUE(satirlar[2].contains(arapca)) << satirlar[2].toStdString();
        }
    }
    // Puts Turkish back for whatever runs next in this process. A failed ASSERT skips this line,
    // but the fixture's SetUp loads it again for its own tests.
    sinav_rapor_test::turkceYukle();
}

// Nine rows for the averages report, eight for the others; none offers averages or net as keys.
TEST_F(SinavlarOgrenciRaporTest, DataSettingsRows)
{
    sinavlar::ogrenci::OgrenciBasitRapor b(servis);
    sinavlar::ogrenci::OgrenciOrtalamaRapor o(servis);
    // The lists hold raw pointers that the test has to delete itself.
    AyarWidgetListe lb = b.getDataAyarlari();
    AyarWidgetListe lo = o.getDataAyarlari();
    // EXPECT and not ASSERT, so that a wrong count does not leave the test before the widgets are
    // deleted.
    EXPECT_EQ(lb.size(), 8u);
    EXPECT_EQ(lo.size(), 9u);
    for (auto* w : lb)
        delete w;
    for (auto* w : lo)
        delete w;
    // PDF and Excel are both selected at first; switching both off brings the count to 0, with no
    // type kept as a fallback.
    EXPECT_EQ(o.secilenDosyaTuruSayisi(), 2);
    o.setIsPdf(false);
    o.setIsExcel(false);
    EXPECT_EQ(o.secilenDosyaTuruSayisi(), 0);
}

}
