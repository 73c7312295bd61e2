/*
 * Checks the net reports of an exam from the computed numbers up to the files a user saves. A
 * shared fixture opens a test database in a temporary folder, builds a known exam and loads its
 * papers into a KagitServis. The tests read the course, class and student tree from NetServis
 * directly, or run a report's setIcerik and inspect the tables and charts it fills. Later tests go
 * through RaporServis or the real screens and compare the PDF, text, CSV and Excel output with
 * those tables or with fixed text. Report settings take effect on the next setIcerik, so each
 * change is followed by a new run before anything is read.
 */
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_ozet_rapor.h"
#include "morvena/view/rapor/sinav/net/_hesap/net_servis.h"
#include "morvena/view/rapor/sinav/net/basit_rapor.h"
#include "morvena/view/rapor/sinav/net/detayli_rapor.h"
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "morvena/core/dil.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sinav::net::DersData;
using sinav::net::NetServis;

// The expected values follow from one small exam. Matematik has 10 questions worth 10 points each
// and Türkçe has 5 worth 4 each. Four wrong answers cancel one correct answer: student 1204 has 5
// correct and 4 wrong in Matematik, so net 5 - 4/4 = 4 and 40 points. Students 305, 912 and 1204
// are in 9-A, 202 and 1010 in 10-A, and 707 has no class. Changing the fixture's answers shifts
// expectations throughout the tests.
class NetRaporTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        fixture = SinavFixture::deneme1();
        // setSinav is a coroutine. waitFor runs the event loop until it finishes, so the papers
        // are ready before a test body starts.
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(fixture.sinav)));
    }
    // The database is closed here, before the members are destroyed, because klasor deletes the
    // folder holding it in its destructor.
    void TearDown() override { Veritabani::inst().kapat(); }

    // Runs the service to completion and hands back the tree by value. The defaults are ascending,
    // grouped by class and sorted by student number (key "2").
    std::vector<DersData> veri(bool artan = true, bool grupla = true, const QString& anahtar = "2")
    {
        NetServis s(kagitServis);
        return *QCoro::waitFor(s.getData(artan, grupla, anahtar));
    }
    // Collects one column as shown. Row 0 holds the column titles, so reading starts at row 1 and
    // a table with only titles gives an empty list.
    static QStringList sutun(const TabloData& t, int i)
    {
        QStringList l;
        for (int r = 1; r < t.satirlar.size(); ++r)
            l << t.satirlar[r][i];
        return l;
    }

    // Members are constructed in this order and destroyed in reverse, so the settings environment
    // exists before the paper service is made and outlives it.
    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    SinavFixture fixture;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

TEST_F(NetRaporTest, FixtureTreeSumsAndAverages)
{
    const auto d = veri();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].ad, QStringLiteral("Matematik"));
    EXPECT_EQ(d[1].ad, QStringLiteral("Türkçe"));
    const DersData& mat = d[0];
    ASSERT_EQ(mat.siniflar.size(), 3u);
    EXPECT_EQ(mat.siniflar[0].ad, QStringLiteral("9-A"));
    EXPECT_EQ(mat.siniflar[1].ad, QStringLiteral("10-A"));
    // The student without a class gets a group of its own with no name, placed after the named
    // classes in ascending order.
    EXPECT_FALSE(mat.siniflar[2].ad.has_value());
    const auto& a9 = mat.siniflar[0];
    ASSERT_EQ(a9.ogrenciler.size(), 3u);
    // Numbers sort by value, not as text: a text sort would put "1204" before "305".
    EXPECT_EQ(a9.ogrenciler[0].numara, "305");
    EXPECT_EQ(a9.ogrenciler[1].numara, "912");
    EXPECT_EQ(a9.ogrenciler[2].numara, "1204");
    // Class totals are sums over its students, 8 + 6 + 4 = 18 net and 80 + 60 + 40 = 180 points.
    // The averages divide by the three students, and the percentages set those averages against 10
    // questions and 100 points.
    EXPECT_DOUBLE_EQ(a9.net, 18);
    EXPECT_DOUBLE_EQ(a9.puan, 180);
    EXPECT_DOUBLE_EQ(a9.netOrtalama, 6);
    EXPECT_DOUBLE_EQ(a9.puanOrtalama, 60);
    EXPECT_DOUBLE_EQ(a9.netYuzde, 60);
    EXPECT_DOUBLE_EQ(a9.puanYuzde, 60);
    const auto& p1 = a9.ogrenciler[2];
    EXPECT_DOUBLE_EQ(p1.dogruYuzde, 50);
    EXPECT_DOUBLE_EQ(p1.yanlisYuzde, 40);
    EXPECT_DOUBLE_EQ(p1.bosYuzde, 10);
    EXPECT_DOUBLE_EQ(p1.netYuzde, 40);
    EXPECT_DOUBLE_EQ(p1.puanYuzde, 40);
    EXPECT_DOUBLE_EQ(mat.puanMax, 100);
    // The course average is taken over students, not over class averages: (8 + 6 + 4 - 1 + 1.5 +
    // 10) / 6 = 4.75. Averaging the three class means 6, 0.25 and 10 would give about 5.42.
    EXPECT_DOUBLE_EQ(mat.netOrtalama, 4.75);
    EXPECT_DOUBLE_EQ(mat.puanOrtalama, 47.5);
    EXPECT_DOUBLE_EQ(mat.puanYuzde, 47.5);
    // Negative nets count in full here: student 202 has 1 correct and 8 wrong, so net -1, and (-1
    // + 1.5) / 2 = 0.25. Clamping to zero belongs to the display only.
    EXPECT_DOUBLE_EQ(mat.siniflar[1].netOrtalama, 0.25);
    // Türkçe: 4 points a question.
    EXPECT_DOUBLE_EQ(d[1].puanMax, 20);
    // Student 912 has 4 correct and 1 wrong, so 4 - 0.25 = 3.75 net, and 3.75 * 4 = 15 points.
    EXPECT_DOUBLE_EQ(d[1].siniflar[0].ogrenciler[1].net, 3.75);
    EXPECT_DOUBLE_EQ(d[1].siniflar[0].ogrenciler[1].puan, 15);
}

TEST_F(NetRaporTest, GroupingAndSortKeys)
{
    // One sorting case with the order expected at each level: courses, classes of the first
    // course, and students of its first class. The direction applies to all three levels, so a
    // descending case also moves the unnamed class to the front.
    struct Durum {
        const char* ad;
        bool artan;
        bool grupla;
        QString anahtar;
        QStringList dersler;
        QStringList siniflar;       // of the first course; "-" for none
        QStringList ilkSinifNumara;
    };
    // Sorting by points compares averages, not totals. In Matematik 9-A has 180 points in total
    // but averages 60, so the single classless student with 100 comes before it in descending
    // order. Ascending order starts with Türkçe, where 707 has 0 points, 10-A averages (-5 + 6) /
    // 2 = 0.5 and 9-A averages 15. Without grouping each course holds one unnamed class with all
    // six students.
    const Durum durumlar[] = {
        {"not grouped", true, false, "2", {"Matematik", "Türkçe"}, {"-"}, {"202", "305", "707", "912", "1010", "1204"}},
        {"name", true, true, "1", {"Matematik", "Türkçe"}, {"9-A", "10-A", "-"}, {"1204", "912", "305"}},
        {"number descending", false, true, "2", {"Türkçe", "Matematik"}, {"-", "10-A", "9-A"}, {"707"}},
        {"points descending", false, true, "3", {"Matematik", "Türkçe"}, {"-", "9-A", "10-A"}, {"707"}},
        {"points ascending", true, true, "3", {"Türkçe", "Matematik"}, {"-", "10-A", "9-A"}, {"707"}},
        {"date keeps first appearance", true, true, "5", {"Matematik", "Türkçe"}, {"9-A", "10-A", "-"},
         {"1204", "912", "305"}},
    };
    for (const Durum& c : durumlar) {
        const auto d = veri(c.artan, c.grupla, c.anahtar);
        QStringList dersler, siniflar, numaralar;
        for (const auto& x : d)
            dersler << x.ad.value_or("");
        for (const auto& s : d[0].siniflar)
            siniflar << s.ad.value_or("-");
        for (const auto& o : d[0].siniflar[0].ogrenciler)
            numaralar << o.numara;
        EXPECT_EQ(dersler, c.dersler) << c.ad;
        EXPECT_EQ(siniflar, c.siniflar) << c.ad;
        EXPECT_EQ(numaralar, c.ilkSinifNumara) << c.ad;
    }
    // Not grouped: each student keeps its own class.
    const auto d = veri(true, false, "2");
    // Numbers 202 and 707 sit at positions 0 and 2 of the ungrouped list, so one has a class to
    // keep and the other has none.
    EXPECT_EQ(d[0].siniflar[0].ogrenciler[0].sinif, QStringLiteral("10-A"));
    EXPECT_FALSE(d[0].siniflar[0].ogrenciler[2].sinif.has_value());
}

TEST(NetServisTest, EdgeCasesWithoutKey)
{
    TestAyarOrtami ayarlar;
    auto k = std::make_shared<KagitServis>();
    // Builds a paper with a single course result. A null class name skips the assignment, which is
    // how the classless paper is made.
    auto kagit = [](const char* sinif, int64_t ders, int64_t d, int64_t y, int64_t b, double net, double puan) {
        auto p = std::make_shared<KagitEntity>();
        if (sinif)
            p->e = QString::fromUtf8(sinif);
        p->f = "1";
        SonucEntity s;
        s.e = ders;
        s.g = d;
        s.h = y;
        s.k = b;
        s.l = net;
        s.m = puan;
        p->sonuclar = {s};
        return p;
    };
    NetServis servis(k);
    // With no papers the service still returns a valid pointer, to an empty vector, so callers can
    // dereference it without a check.
    EXPECT_TRUE(QCoro::waitFor(servis.getData(true, true, "2"))->empty()) << "no papers";
    // A course not among the exam's, a paper with nothing answered, no key points at all.
    k->kagitlar = {kagit("8-A", 44, 0, 0, 0, 0, 0), kagit("8-A", 44, 5, 3, 2, 4.25, 60), kagit(nullptr, 0, 1, 0, 0, 1, 5)};
    // Key "5" keeps the order in which the papers were given, so the blank paper is student 0 and
    // the answered one student 1 in the checks below.
    const auto& d = *QCoro::waitFor(servis.getData(true, true, "5", true));
    ASSERT_EQ(d.size(), 2u);
    // No exam was set, so course 44 has no name to look up and falls back to the localized text
    // for a deleted item.
    EXPECT_EQ(d[0].ad, DilGenel::inst().itemSilindi(Dil::inst().ders()));
    EXPECT_FALSE(d[1].ad.has_value()) << "the whole-form course has no name";
    EXPECT_DOUBLE_EQ(d[0].puanMax, 0);
    const auto& bos = d[0].siniflar[0].ogrenciler[0];
    // The blank paper has no questions to divide by. A 0/0 would give NaN, which never equals 0,
    // so this single sum catches it in any of the five percentages.
    EXPECT_EQ(bos.dogruYuzde + bos.yanlisYuzde + bos.bosYuzde + bos.netYuzde + bos.puanYuzde, 0);
    const auto& dolu = d[0].siniflar[0].ogrenciler[1];
    EXPECT_DOUBLE_EQ(dolu.dogruYuzde, 50);
    EXPECT_DOUBLE_EQ(dolu.yanlisYuzde, 30);
    EXPECT_DOUBLE_EQ(dolu.bosYuzde, 20);
    // The question count comes from the paper itself, 5 + 3 + 2 = 10, so 4.25 net is 42.5 percent
    // even without a key.
    EXPECT_DOUBLE_EQ(dolu.netYuzde, 42.5);
    EXPECT_DOUBLE_EQ(dolu.puanYuzde, 0) << "no key points";
    EXPECT_DOUBLE_EQ(d[0].siniflar[0].puanYuzde, 0);
    // z and T: 0 and 60 points: mean 30, sd 42.43.
    EXPECT_NEAR(dolu.zPuan, 30 / std::sqrt(1800.0), 1e-9);
    // The deviation is the sample one, dividing by n - 1: sqrt((900 + 900) / 1) = 42.43. The blank
    // paper's T is 50 + 10 * (0 - 30) / 42.43, about 42.93. A population deviation would be 30 and
    // give 40.
    EXPECT_NEAR(bos.tPuan, 50 - 300 / std::sqrt(1800.0), 1e-9);
    EXPECT_DOUBLE_EQ(d[1].siniflar[0].ogrenciler[0].tPuan, 50) << "one student: sd 0";
}

TEST_F(NetRaporTest, SimpleReportCellsAndSummaries)
{
    sinav::net::BasitRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    // Two courses times three class groups, one table each, ordered by course and then by class.
    ASSERT_EQ(r.tablolar.size(), 6u);
    const TabloData a9 = r.tablolar[0];
    ASSERT_FALSE(a9.basliklar.isEmpty());
    EXPECT_EQ(a9.basliklar.last().second, QStringLiteral("9-A"));
    // Column 1 is the student number, 3 the name, 4 the net and 5 the points.
    EXPECT_EQ(sutun(a9, 1), (QStringList{"305", "912", "1204"}));
    EXPECT_EQ(sutun(a9, 4), (QStringList{"8.0", "6.0", "4.0"}));
    EXPECT_EQ(a9.ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "6.0", "60.0"}));
    EXPECT_EQ(a9.ozetSatirlar[2], (QStringList{DilGenel::inst().yuzde(), "%60.0", "%60.0"}));
    const TabloData a10 = r.tablolar[1];
    // The raw average 0.25 is rounded to one decimal. It still includes the net of -1 that the row
    // shows as 0.0; averaging the shown values would give 0.75 and print as 0.8.
    EXPECT_EQ(a10.ozetSatirlar[1][1], "0.3");
    EXPECT_EQ(sutun(a10, 4), (QStringList{"0.0", "1.5"})) << "P5's net -1 shows as 0";
    EXPECT_EQ(r.grafikler[0].maxY, 100);
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, (QList<double>{80, 60, 40}));

    // One combination of display settings with two cells to check: the net of student 202, which
    // is negative, and the points of student 1204.
    struct Durum {
        const char* ad;
        int negatif, dataType, yuzdeGizle, basamak;
        QString p5Net;
        QString p1Puan;
    };
    const Durum durumlar[] = {
        {"negatives kept", 0, 0, 0, 1, "-1.0", "40.0"},
        {"percent", 1, 1, 0, 2, "%0.00", "%40.00"},
        {"percent sign hidden", 1, 1, 1, 0, "0", "40"},
        {"no decimals", 0, 0, 0, 0, "-1", "40"},
    };
    // The same report object is reused, so settings persist between cases. Each case sets all four
    // of them, which keeps the cases independent of their order.
    for (const Durum& c : durumlar) {
        r.setNegatifPuanType(c.negatif);
        r.setDataType(c.dataType);
        r.setYuzdeGorunumType(c.yuzdeGizle);
        r.setOndalikliSayiBasamakAded(c.basamak);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[1].satirlar[1][4], c.p5Net) << c.ad;
        EXPECT_EQ(r.tablolar[0].satirlar[3][5], c.p1Puan) << c.ad;
    }
    // Still uses zero decimals and plain values from the last case, hence "60" and not "60.0". The
    // summary's percent row is a percentage even when the cells are not, so the hidden sign has to
    // apply there as well.
    r.setYuzdeGorunumType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[2][1], "60") << "sign hidden in the summary too";
}

TEST_F(NetRaporTest, DetailedReportColumnsAndCharts)
{
    sinav::net::DetayliRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    const TabloData a9 = r.tablolar[0];
    EXPECT_EQ(a9.satirlar[0].mid(4, 3), (QStringList{Dil::inst().dogru().left(1), Dil::inst().yanlis().left(1),
                                                      Dil::inst().bos().left(1)}));
    // Answer counts print as whole numbers while net and points carry one decimal.
    EXPECT_EQ(a9.satirlar[3].mid(4), (QStringList{"5", "4", "1", "4.0", "40.0"}));
    // Averages of counts do get a decimal: correct (8 + 6 + 5) / 3 = 6.3, wrong 4 / 3 = 1.3, blank
    // (2 + 4 + 1) / 3 = 2.3.
    EXPECT_EQ(a9.ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "6.3", "1.3", "2.3", "6.0", "60.0"}));
    const GrupData g = r.grafikler[0];
    // With plain counts the axis ends at the number of questions, 10. In percent mode below it
    // ends at 100.
    EXPECT_EQ(g.maxY, 10);
    EXPECT_EQ(g.pastaMax, 100);
    ASSERT_EQ(g.seriler.size(), 3);
    // Series 1 holds the wrong answers in row order: 305 and 912 have none and 1204 has four.
    EXPECT_EQ(g.seriler[1].degerler, (QList<double>{0, 0, 4}));
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[3][4], "%50");
    EXPECT_EQ(r.grafikler[0].maxY, 100);
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    // Chart type 4 replaces the three answer series by one series with a single value, the class's
    // 60 percent.
    ASSERT_EQ(r.grafikler[0].seriler.size(), 1);
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{60});
}

TEST_F(NetRaporTest, OverlappingRunsDoNotInterleave)
{
    sinav::net::BasitRapor r(kagitServis);
    int atama = 0;
    // Counts changes to the table list. A run has to publish its six tables in one assignment;
    // adding them one by one would notify far more than three times.
    QObject::connect(&r.tablolar, &GozlenebilirTemel::degisti, [&] { ++atama; });
    // All three runs are started before the first wait, so they can overlap. Tables mixed from
    // several runs would leave more than six in the list.
    auto a = r.setIcerik();
    auto b = r.setIcerik();
    auto c = r.setIcerik();
    QCoro::waitFor(a);
    QCoro::waitFor(b);
    QCoro::waitFor(c);
    EXPECT_LE(atama, 3);
    EXPECT_EQ(r.tablolar.size(), 6u);
}

// Every output holds no name word or student number except as its masked text.
TEST_F(NetRaporTest, MaskingInEveryOutput)
{
    QStringList adKelimeleri, numaralar{"1204", "912", "305", "1010", "202", "707"};
    for (const char* ad : {"Avşerül Rovaka", "Cavrelk Dimorvu", "Dovizrav Ekvürop", "Elovrut Şuvirağpu",
                           "Zuvrep Çorivvot", "Övarbun Yıvdıztop"})
        adKelimeleri << QString::fromUtf8(ad).split(' ');
    // Returns the first word or number that leaked, or nullopt. Masked forms are removed first, so
    // text that is legitimately part of a mask is not reported. The text is taken by value because
    // the removal changes it.
    auto temiz = [&](QString metin, int seviye, bool numaraDa) -> std::optional<QString> {
        for (const QString& w : adKelimeleri + numaralar)
            metin.remove(StringExtension::toGizle(w, seviye));
        for (const QString& w : adKelimeleri)
            if (metin.contains(w))
                return w;
        if (numaraDa)
            for (const QString& n : numaralar)
                if (metin.contains(QRegularExpression("\\b" + n + "\\b")))
                    return n;
        return std::nullopt;
    };
    // Simple, detailed, T-score, Z-score (which masks the number with the name), simple and
    // detailed course results.
    for (int tur = 0; tur < 6; ++tur) {
        std::unique_ptr<MorvenaRaporBase> r;
        if (tur == 0)
            r = std::make_unique<sinav::net::BasitRapor>(kagitServis);
        else if (tur == 1)
            r = std::make_unique<sinav::net::DetayliRapor>(kagitServis);
        else if (tur == 2)
            r = std::make_unique<sinav::net::TPuanRapor>(kagitServis);
        else if (tur == 3)
            r = std::make_unique<sinav::net::ZPuanRapor>(kagitServis);
        else if (tur == 4)
            r = std::make_unique<sinav::ders_sonuclari::DersSonuclariBasitRapor>(kagitServis);
        else
            r = std::make_unique<sinav::ders_sonuclari::DersSonuclariDetayliRapor>(kagitServis);
        // Text and CSV have to be switched on; with both on, the service makes four files, in the
        // order PDF, text, CSV, Excel, which the indexes below rely on.
        r->setIsText(true);
        r->setIsCsv(true);
        // Field "1" is the name and "2" the student number. With "1" alone the numbers stay
        // readable, so they are checked only when the list has "2", or for the Z-score report,
        // which masks them with the name.
        for (const QString& alanlar : {QStringLiteral("1,2"), QStringLiteral("1")}) {
            for (int seviye = 0; seviye <= 4; ++seviye) {
                r->setGizlemeType(seviye);
                r->setGizlenecekListe(alanlar);
                Gozlenebilir<bool> yukleniyor{false};
                RaporServis servis(yukleniyor, *r);
                const QList<DosyaData> dosyalar = QCoro::waitFor(servis._dosyalariOlustur());
                ASSERT_EQ(dosyalar.size(), 4);
                // The table text is read after the files are made, because this loop does not call
                // setIcerik itself.
                QString model;
                for (const TabloData& t : r->tablolar.liste())
                    for (const QStringList& s : t.satirlar + t.ozetSatirlar)
                        model += s.join(' ') + '\n';
                QString kitap;
                const auto okunan = ExcelOkuyucu::oku(*dosyalar[3].bytes, 0);
                ASSERT_TRUE(okunan.sayfalar);
                for (const ExcelSayfa& s : *okunan.sayfalar)
                    for (const QStringList& satir : s.satirlar)
                        kitap += satir.join(' ') + '\n';
                const bool numara = alanlar.contains('2') || tur == 3;
                const std::pair<const char*, QString> ciktilar[] = {
                    {"model", model},
                    {"pdf", pdfMetin(*dosyalar[0].bytes)},
                    {"text", QString::fromUtf8(*dosyalar[1].bytes)},
                    {"csv", QString::fromUtf8(*dosyalar[2].bytes)},
                    {"excel", kitap},
                };
                for (const auto& [ad, metin] : ciktilar)
                    EXPECT_EQ(temiz(metin, seviye, numara), std::nullopt)
                        << ad << " report " << tur << " fields " << alanlar.toStdString() << " level " << seviye;
            }
        }
        // Level -1 turns masking off. Seeing the real name and number in these cells shows that
        // the checks above had something to find, and that masking does not alter the underlying
        // data.
        r->setGizlemeType(-1);
        QCoro::waitFor(r->setIcerik());
        EXPECT_EQ(r->tablolar[0].satirlar[3][3], QString::fromUtf8("Avşerül Rovaka"));
        EXPECT_EQ(r->tablolar[0].satirlar[3][1], "1204");
    }
}

// The menu opens by its route over the exam, loads the working set, and each entry opens the
// report screen on that same set; every file kind is written through the real settings screen.
TEST_F(NetRaporTest, MenuOpensReportsOnTheWorkingSet)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 700);
    ortam.kap.show();
    // The route has to be registered before it is pushed.
    SinavRaporEkran::kaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{fixture.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    // The menu loads its papers asynchronously. Both conditions are needed: papers present and the
    // loading flag cleared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    EXPECT_EQ(menu->c()->baslik(), QStringLiteral("Deneme 1"));
    for (const char* giris : {"giris_1", "giris_2"}) {
        auto* d = menu->findChild<QPushButton*>(giris);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->accessibleName().isEmpty());
        QTest::mouseClick(d, Qt::LeftButton);
        auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(e) << giris;
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && e->c()->rapor->tablolar.size() == 6; }));
        auto* net = dynamic_cast<sinav::net::BasitRapor*>(e->c()->rapor.get());
        // Only a report that is a BasitRapor exposes the service to this check; for others the
        // cast gives null and the comparison is skipped.
        if (net) {
            EXPECT_EQ(net->kagitServis, menu->c()->kagitServis) << "the same working set";
        }
        // A sheet change refills the content.
        e->c()->rapor->setGruplandirmaType(0);
        QCoro::waitFor(e->c()->rapor->setIcerik());
        EXPECT_EQ(e->c()->rapor->tablolar.size(), 2u);
        ortam.nav.pop();
        // Pointer equality shows that going back returns to the same menu instance, which the next
        // loop step goes on using.
        EXPECT_EQ(ortam.nav.mevcut(), menu);
    }
}

}

namespace {

// Files of a report opened from the menu in a window, written through the settings screen.
class NetRaporDosyaTest : public NetRaporTest {
protected:
    void SetUp() override
    {
        NetRaporTest::SetUp();
        // The expected files contain Turkish titles, so the language is loaded before any screen
        // or report is created.
        sinav_rapor_test::turkceYukle();
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        SinavRaporEkran::kaydet();
        // Saving goes through the settings screen, which needs its own route besides the menu's.
        RaporAyarEkran::rotaKaydet();
        ortam.bosEkranAc();
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{fixture.sinav});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    }
    EkranTestOrtami ortam;
};

// Hand-written bytes: the CSV holds the titles and the rows of each list, no summaries; the
// PDF shows every list and its rows in the report's order; the workbook reads back as the
// tables on screen.
TEST_F(NetRaporDosyaTest, FilesOfBothReports)
{
    // Compared byte for byte, so spacing matters: a title ends with a space after the class, but
    // has none when the class is missing, and three empty lines follow each table, the last one
    // too. Row numbers restart in each table. Values use the default display, so 3.75 prints as
    // 3.8 and negative nets as 0.0.
    const char* basitCsv =
        "Matematik ;9-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;Net;Puan\n"
        "1;305;9-A;Dovizrav Ekvürop;8.0;80.0\n"
        "2;912;9-A;Cavrelk Dimorvu;6.0;60.0\n"
        "3;1204;9-A;Avşerül Rovaka;4.0;40.0\n\n\n\n"
        "Matematik ;10-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;Net;Puan\n"
        "1;202;10-A;Zuvrep Çorivvot;0.0;0.0\n"
        "2;1010;10-A;Elovrut Şuvirağpu;1.5;15.0\n\n\n\n"
        "Matematik ;\n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;Net;Puan\n"
        "1;707;;Övarbun Yıvdıztop;10.0;100.0\n\n\n\n"
        "Türkçe ;9-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;Net;Puan\n"
        "1;305;9-A;Dovizrav Ekvürop;2.5;10.0\n"
        "2;912;9-A;Cavrelk Dimorvu;3.8;15.0\n"
        "3;1204;9-A;Avşerül Rovaka;5.0;20.0\n\n\n\n"
        "Türkçe ;10-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;Net;Puan\n"
        "1;202;10-A;Zuvrep Çorivvot;0.0;0.0\n"
        "2;1010;10-A;Elovrut Şuvirağpu;1.5;6.0\n\n\n\n"
        "Türkçe ;\n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;Net;Puan\n"
        "1;707;;Övarbun Yıvdıztop;0.0;0.0\n\n\n\n";
    // D, Y and B add up to the question count, 10 for Matematik and 5 for Türkçe. Net follows from
    // them: 2 correct and 2 wrong give 2 - 2/4 = 1.5, and times 4 that is 6.0 points.
    const char* detayliCsv =
        "Matematik ;9-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Net;Puan\n"
        "1;305;9-A;Dovizrav Ekvürop;8;0;2;8.0;80.0\n"
        "2;912;9-A;Cavrelk Dimorvu;6;0;4;6.0;60.0\n"
        "3;1204;9-A;Avşerül Rovaka;5;4;1;4.0;40.0\n\n\n\n"
        "Matematik ;10-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Net;Puan\n"
        "1;202;10-A;Zuvrep Çorivvot;1;8;1;0.0;0.0\n"
        "2;1010;10-A;Elovrut Şuvirağpu;3;6;1;1.5;15.0\n\n\n\n"
        "Matematik ;\n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Net;Puan\n"
        "1;707;;Övarbun Yıvdıztop;10;0;0;10.0;100.0\n\n\n\n"
        "Türkçe ;9-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Net;Puan\n"
        "1;305;9-A;Dovizrav Ekvürop;3;2;0;2.5;10.0\n"
        "2;912;9-A;Cavrelk Dimorvu;4;1;0;3.8;15.0\n"
        "3;1204;9-A;Avşerül Rovaka;5;0;0;5.0;20.0\n\n\n\n"
        "Türkçe ;10-A \n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Net;Puan\n"
        "1;202;10-A;Zuvrep Çorivvot;0;5;0;0.0;0.0\n"
        "2;1010;10-A;Elovrut Şuvirağpu;2;2;1;1.5;6.0\n\n\n\n"
        "Türkçe ;\n"
        "No;Öğrenci Numarası;Sınıf;Ad Soyad;D;Y;B;Net;Puan\n"
        "1;707;;Övarbun Yıvdıztop;0;0;5;0.0;0.0\n\n\n\n";
    // Names repeat because each student appears once per course, so the position in the list
    // matters. The classless group has no class in its title and is represented by its student
    // alone.
    const QStringList pdfSira = {
        "Matematik 9-A", "Dovizrav Ekvürop", "Cavrelk Dimorvu", "Avşerül Rovaka", "Matematik 10-A", "Zuvrep Çorivvot",
        "Elovrut Şuvirağpu", "Övarbun Yıvdıztop", "Türkçe 9-A", "Dovizrav Ekvürop", "Cavrelk Dimorvu",
        "Avşerül Rovaka", "Türkçe 10-A", "Zuvrep Çorivvot", "Elovrut Şuvirağpu", "Övarbun Yıvdıztop"};
    const std::pair<int, const char*> durumlar[] = {{1, basitCsv}, {2, detayliCsv}};
    for (const auto& [no, csv] : durumlar) {
        SCOPED_TRACE(no);
        RaporEkran* e = sinav_rapor_test::girisAc(ortam, no);
        ASSERT_TRUE(e);
        // Copied before the settings screen opens, so the workbook is compared with what the
        // report screen held.
        const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        EXPECT_EQ(sinav_rapor_test::dosya(dosyalar, "csv"), QByteArray(csv));
        // simplified() folds line breaks and runs of spaces into single spaces, so only the order
        // of the text counts and not its layout.
        sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(), pdfSira);
        sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
        // The text file holds the same rows, aligned.
        sinav_rapor_test::sirayla(QString::fromUtf8(sinav_rapor_test::dosya(dosyalar, "txt")).simplified(), pdfSira);
        // Two screens lie above the menu, the report and its settings, so it takes two pops to be
        // ready for the next entry.
        ortam.nav.pop();
        ortam.nav.pop();
        ASSERT_TRUE(qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut()));
    }
}

}
