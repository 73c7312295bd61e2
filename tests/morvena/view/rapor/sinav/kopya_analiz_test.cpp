/*
 * Tests the comparison of exam papers pair by pair, which counts the questions two papers share as
 * correct, wrong, blank or different, and the report built on those counts. Handmade inputs pin
 * the thresholds, grouping and sorting, while seeded random exams are run through both the service
 * and a plain reference walk whose results must match in content and order. The last tests read a
 * sample exam from a temporary database and follow it through cells, charts and saved files. The
 * filter settings are static and shared by every service object, so a test sets them before it
 * calculates and the fixture resets them afterwards.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data_servis.h"
#include "morvena/view/rapor/sinav/kopya/kopya_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kopya_analiz_referans.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QTemporaryDir>

#include <cstdint>

#include <gtest/gtest.h>

namespace {

namespace kp = sinav::kopya;

// A paper with one result of course 1 whose positions are given as "content" or "+" for correct,
// one per question from 1.
struct KopyaElle {
    // Owns the papers. The inputs in girdiler hold only raw pointers to them, so a KopyaElle must
    // outlive any use of its inputs.
    std::vector<std::shared_ptr<KagitEntity>> kagitlar;
    std::vector<kp::KopyaGirdi> girdiler;

    // Makes a paper that is kept alive by kagitlar and returns a borrowed pointer for use with
    // sonuc. Passing nullopt as sinif gives a paper without a class; uid 1 gets "101" in f.
    KagitEntity* kagit(int64_t uid, std::optional<QString> sinif = QStringLiteral("8-A"))
    {
        auto k = std::make_shared<KagitEntity>();
        k->a = uid;
        k->d = QStringLiteral("Ad %1").arg(uid);
        k->e = std::move(sinif);
        k->f = QString::number(100 + uid);
        kagitlar.push_back(k);
        return k.get();
    }
    // Adds one result for the paper; a second call with the same paper and course adds a second
    // result and does not extend the first. An empty string is a blank position: no content and
    // not correct.
    void sonuc(KagitEntity* k, const QStringList& konumlar, int64_t ders = 1)
    {
        kp::KopyaGirdi g{k, ders, {}};
        int64_t soru = 0;
        for (const QString& x : konumlar) {
            // The number advances before the skip, so "x" leaves a gap instead of shifting what
            // follows: {"x", "1"} gives a single position, on question 2.
            ++soru;
            if (x == "x")
                continue;  // no stored key
            // A correct position carries empty content, so only the flag tells it from a blank
            // one.
            g.konumlar.push_back({soru, x == "+" ? QString() : x, x == "+"});
        }
        girdiler.push_back(std::move(g));
    }
};

class KopyaServisTest : public ::testing::Test {
protected:
    // The database must be open before a test calculates or reads settings; it lives in the
    // temporary directory of this fixture, so each test starts with its own.
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        sinav_rapor_test::turkceYukle();
    }
    void TearDown() override
    {
        // The settings are static, so without this reset a forced filter would stay on for the
        // next test of the same process.
        kp::KopyaAnalizDataServis::filtreAyari = {};
        // Closed here because klasor deletes its directory when the fixture is destroyed, which
        // comes after TearDown.
        Veritabani::inst().kapat();
    }
    // The token filter on every bucket it applies to, however small.
    static void filtreyiZorla(int r = 3)
    {
        // The values are matched to the fields by position, so a reordering of the struct changes
        // what is forced here. Only r, the number of tokens per subset, varies between callers.
        kp::KopyaAnalizDataServis::filtreAyari = {2, 0, 1e18, 1e18, r, 0};
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    KopyaElle e;
    // Built without a paper service: hesapla takes its inputs as an argument, and only getData
    // needs a working set.
    kp::KopyaAnalizDataServis servis{nullptr};

    // Compares courses, groups and pairs by index, so the order must match as well as the content.
    // A failed ASSERT only leaves this function; callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test too. tohum serves only the failure message.
    static void ayniOlmali(const std::vector<kp::DersData>& bulunan, const std::vector<kp::DersData>& beklenen,
                           quint32 tohum)
    {
        // The sizes are asserted before each loop because the loops index bulunan with the bounds
        // of beklenen.
        ASSERT_EQ(bulunan.size(), beklenen.size()) << "seed " << tohum;
        for (size_t i = 0; i < beklenen.size(); ++i) {
            ASSERT_EQ(bulunan[i].id, beklenen[i].id) << "seed " << tohum;
            ASSERT_EQ(bulunan[i].ad, beklenen[i].ad) << "seed " << tohum;
            ASSERT_EQ(bulunan[i].siniflar.size(), beklenen[i].siniflar.size()) << "seed " << tohum;
            for (size_t j = 0; j < beklenen[i].siniflar.size(); ++j) {
                ASSERT_EQ(bulunan[i].siniflar[j].ad, beklenen[i].siniflar[j].ad) << "seed " << tohum;
                ASSERT_TRUE(bulunan[i].siniflar[j].kopyalar == beklenen[i].siniflar[j].kopyalar) << "seed " << tohum;
            }
        }
    }

    // The default key "2" is none of the sort labels, so pairs keep the order in which they were
    // found. The result is returned by reference; a test that calculates again while still reading
    // an earlier result takes a copy.
    const std::vector<kp::DersData>& veri(bool grupla = true, int esik = 30, const QString& anahtar = "2",
                                          bool artan = true)
    {
        return servis.hesapla(e.girdiler, artan, grupla, esik, anahtar);
    }
};

TEST_F(KopyaServisTest, ThresholdAndComparisonCases)
{
    filtreyiZorla();
    const QStringList yedi{"+", "+", "+", "+", "+", "+", "+"};
    auto* a = e.kagit(1);
    auto* b = e.kagit(2);
    // Ten questions, seven both correct and three with the same wrong content: 3 / 10 is exactly
    // 30 %, which lets the test show that the threshold is inclusive, kept at 30 and dropped at
    // 31.
    e.sonuc(a, yedi + QStringList{"1", "2", "0:2"});
    e.sonuc(b, yedi + QStringList{"1", "2", "0:2"});
    // A copy on purpose: k below points into l and must stay valid when veri runs again with 31.
    auto l = veri(true, 30);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(l[0].siniflar.size(), 1u);
    ASSERT_EQ(l[0].siniflar[0].kopyalar.size(), 1u);
    const kp::KopyaData& k = l[0].siniflar[0].kopyalar[0];
    EXPECT_EQ(k.birinciId, 1);
    EXPECT_EQ(k.ikinciId, 2);
    EXPECT_EQ(k.dogru, 7);
    EXPECT_EQ(k.yanlis, 3);
    EXPECT_EQ(k.bos + k.farkli, 0);
    EXPECT_DOUBLE_EQ(k.yanlisYuzde, 30.0);
    EXPECT_DOUBLE_EQ(k.dogruYuzde, 70.0);
    EXPECT_EQ(l[0].siniflar[0].ad, QStringLiteral("8-A"));
    EXPECT_TRUE(veri(true, 31).empty()) << "dropped at 31";

    struct Durum {
        const char* ne;
        QStringList x, y;
        int64_t dogru, yanlis, bos, farkli;
    };
    // Each row gives the positions of two papers and the four expected counts. Contents are
    // compared as text, so "0:2" and "2:0" differ although they name the same choices. A question
    // present in only one list is not counted at all, not even as different.
    const Durum durumlar[] = {
        {"A,C against C,A differ", {"0:2"}, {"2:0"}, 0, 0, 0, 1},
        {"both blank", {""}, {""}, 0, 0, 1, 0},
        {"one blank, one marked", {""}, {"1"}, 0, 0, 0, 1},
        {"correct and wrong", {"+"}, {"1"}, 0, 0, 0, 1},
        {"an unkeyed question is no position", {"x", "1"}, {"1", "1"}, 0, 1, 0, 0},
        {"only questions in both lists", {"1", "2"}, {"1"}, 0, 1, 0, 0},
        {"same typed text", {"#12"}, {"#12"}, 0, 1, 0, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        // A fresh set for each row, so girdiler[0] and girdiler[1] are the two papers of this row.
        KopyaElle f;
        auto* p = f.kagit(1);
        auto* q = f.kagit(2);
        f.sonuc(p, d.x);
        f.sonuc(q, d.y);
        // Called directly, past grouping, threshold and filter, so that rows with no wrong answer
        // in common can be checked too.
        kp::KopyaData k = kp::KopyaAnalizDataServis::_kiyasla(f.girdiler[0], f.girdiler[1]);
        EXPECT_EQ(k.dogru, d.dogru);
        EXPECT_EQ(k.yanlis, d.yanlis);
        EXPECT_EQ(k.bos, d.bos);
        EXPECT_EQ(k.farkli, d.farkli);
        // Which paper comes first must not change the counts, since the walk meets each pair in
        // one order only.
        const kp::KopyaData ters = kp::KopyaAnalizDataServis::_kiyasla(f.girdiler[1], f.girdiler[0]);
        EXPECT_EQ(ters.yanlis, k.yanlis) << "symmetric";
        EXPECT_EQ(ters.farkli, k.farkli);
    }
    // With no common question the percentage would be 0 / 0. The result has to be 0, as NaN would
    // fail this comparison and every threshold check.
    kp::KopyaData bos;
    bos.hesapla();
    EXPECT_EQ(bos.yanlisYuzde, 0.0) << "total 0";
}

TEST_F(KopyaServisTest, GroupsPairsOnceAndOrder)
{
    // The first paper is in 8-B and the second in 8-A, so groups left in the order of the papers
    // would not come out sorted by name.
    auto* a = e.kagit(1, QStringLiteral("8-B"));
    auto* b = e.kagit(2, QStringLiteral("8-A"));
    auto* c = e.kagit(3, QStringLiteral("8-B"));
    auto* d = e.kagit(4, std::nullopt);
    auto* f = e.kagit(5, std::nullopt);
    // Two results of one course on paper 1: its pair with 3 is kept once.
    e.sonuc(a, {"1", "2"});
    // Against paper 3 this second result shares one of two questions, 50 %, and so meets the
    // threshold as well. Without a check for repeated pairs, 1 and 3 would be listed twice.
    e.sonuc(a, {"1", "3"});
    e.sonuc(b, {"1", "2"});
    e.sonuc(c, {"1", "2"});
    e.sonuc(d, {"1", "2"});
    e.sonuc(f, {"1", "2"});
    auto l = veri(true, 50);
    ASSERT_EQ(l.size(), 1u);
    // By name: the unnamed group first, then 8-B; 8-A alone has no pair.
    ASSERT_EQ(l[0].siniflar.size(), 2u);
    // A missing class is a group of its own with no name; it is not dropped and not merged into a
    // named one.
    EXPECT_EQ(l[0].siniflar[0].ad, std::nullopt);
    ASSERT_EQ(l[0].siniflar[0].kopyalar.size(), 1u) << "two papers without a class are compared";
    EXPECT_EQ(l[0].siniflar[1].ad, QStringLiteral("8-B"));
    ASSERT_EQ(l[0].siniflar[1].kopyalar.size(), 1u) << "no pair twice";
    EXPECT_EQ(l[0].siniflar[1].kopyalar[0].birinciId, 1);
    EXPECT_EQ(l[0].siniflar[1].kopyalar[0].ikinciId, 3);

    // Ungrouped: one group of every pair, in discovery order.
    l = veri(false, 50);
    // Five papers give 5 * 4 / 2 = 10 pairs. The two results of paper 1 also agree on one of two
    // questions, yet no pair {1, 1} may appear.
    ASSERT_EQ(l[0].siniflar.size(), 1u);
    QList<std::pair<int64_t, int64_t>> ciftler;
    for (const kp::KopyaData& k : l[0].siniflar[0].kopyalar)
        ciftler << std::pair{k.birinciId, k.ikinciId};
    EXPECT_EQ(ciftler, (QList<std::pair<int64_t, int64_t>>{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5},
                                                           {3, 4}, {3, 5}, {4, 5}}));
    // Threshold 0 keeps every pair, also those with nothing in common.
    KopyaElle g;
    // Papers 1 and 2 have 0 % in common and are still kept at threshold 0. Paper 3 is alone in
    // course 2, so that course has no pair and must be left out, which leaves one course.
    g.sonuc(g.kagit(1), {"1"});
    g.sonuc(g.kagit(2), {"2"});
    g.sonuc(g.kagit(3), {}, 2);
    EXPECT_EQ(servis.hesapla(g.girdiler, true, true, 0, "2").size(), 1u) << "a lone course has no pair";
}

TEST_F(KopyaServisTest, SortLabels)
{
    // The labels double as sort keys: the text passed as anahtar is matched against this list, so
    // the positions used below are part of the contract.
    const QStringList etiketler = kp::SinifData::getSiralamaEkListe();
    ASSERT_EQ(etiketler.size(), 10);
    EXPECT_EQ(etiketler[2], "1. " + DilGenel::inst().ogrenciNumara());
    EXPECT_EQ(etiketler[9], DilGenel::inst().farkli());
    for (int uid : {1, 2, 3})
        e.sonuc(e.kagit(uid), {"1"});
    // "9", "10" and "8" sort differently as text and as numbers: as text "10" is the lowest, as a
    // number the highest.
    e.kagitlar[0]->f = "9";
    e.kagitlar[1]->f = "10";
    e.kagitlar[2]->f = "8";
    // Packs each pair into one number to keep the expected lists short: papers 1 and 3 become 13.
    // This works because the ids here have a single digit.
    auto birinciler = [&](const QString& anahtar, bool artan) {
        QList<int64_t> l;
        // The loop runs over a vector inside the result of veri, which is valid only because veri
        // returns a reference. With a result by value the vector would be gone before the first
        // step.
        for (const kp::KopyaData& k : veri(true, 0, anahtar, artan)[0].siniflar[0].kopyalar)
            l << k.birinciId * 10 + k.ikinciId;
        return l;
    };
    // The first papers carry "9", "9" and "10". From the highest, text order puts both "9" pairs
    // ahead, and as equals they keep the order in which they were found.
    EXPECT_EQ(birinciler(etiketler[2], false), (QList<int64_t>{12, 13, 23})) << "numbers as text, from the highest";
    // Here the second paper decides: "10" for 12, "8" for 13 and 23. As text "8" is above "10", so
    // 12 comes last.
    EXPECT_EQ(birinciler(etiketler[3], false), (QList<int64_t>{13, 23, 12}));
    EXPECT_EQ(birinciler("2", true), (QList<int64_t>{12, 13, 23})) << "a foreign key keeps discovery order";
    EXPECT_EQ(birinciler("2", false), (QList<int64_t>{12, 13, 23}));
}

// The fast walk against the plain one on random exams.
TEST_F(KopyaServisTest, MatchesThePlainWalk)
{
    const QStringList etiketler = kp::SinifData::getSiralamaEkListe() + QStringList{"2"};
    // Everything is drawn from the seed, so a failure can be repeated from the number in its
    // message.
    for (quint32 tohum = 1; tohum <= 300; ++tohum) {
        QRandomGenerator r(tohum);
        // bounded(59) yields 0 to 58, so an exam has 2 to 60 papers and there is always at least
        // one possible pair of papers.
        const int n = 2 + int(r.bounded(59));
        auto s = kopya_referans::rastgeleSinav(tohum, n, 1 + int(r.bounded(3)), 1 + int(r.bounded(40)),
                                               1 + int(r.bounded(12)), r.generateDouble(), true,
                                               kopya_referans::RastgeleAnahtar(tohum % 3));
        // Seeds take turns through the two ends, 1, the usual 30 and a random value from 0 to 100.
        // The random value is drawn for each seed, so the draws after it do not depend on which
        // entry is picked.
        const int esikler[] = {0, 1, 30, 100, int(r.bounded(101))};
        const int esik = esikler[tohum % 5];
        const bool grupla = r.bounded(2) == 0;
        const bool artan = r.bounded(2) == 0;
        const QString anahtar = etiketler[qsizetype(r.bounded(int(etiketler.size())))];
        const auto beklenen = kopya_referans::hesapla(s.girdiler, artan, grupla, esik, anahtar,
                                                      [](int64_t) { return std::optional<QString>(); });
        // With the filter's own limits, and forced on every bucket with 1 to 3 tokens per subset.
        for (int zorla = 0; zorla < 2; ++zorla) {
            // Dividing by 3 first keeps the token count apart from tohum % 3, which picks the kind
            // of key: seeds 3, 4 and 5 all use two tokens, but with the three different kinds.
            if (zorla)
                filtreyiZorla(1 + int(tohum / 3 % 3));
            else
                kp::KopyaAnalizDataServis::filtreAyari = {};
            SCOPED_TRACE(zorla ? "forced filter" : "default filter");
            // The same service object is used for all seeds and both filter settings, so anything
            // left from an earlier exam would show up as a difference.
            const auto& bulunan = servis.hesapla(s.girdiler, artan, grupla, esik, anahtar);
            ASSERT_EQ(bulunan.size(), beklenen.size()) << "seed " << tohum;
            for (size_t i = 0; i < beklenen.size(); ++i) {
                ASSERT_EQ(bulunan[i].id, beklenen[i].id) << "seed " << tohum;
                ASSERT_EQ(bulunan[i].siniflar.size(), beklenen[i].siniflar.size()) << "seed " << tohum;
                for (size_t j = 0; j < beklenen[i].siniflar.size(); ++j) {
                    ASSERT_EQ(bulunan[i].siniflar[j].ad, beklenen[i].siniflar[j].ad) << "seed " << tohum;
                    ASSERT_TRUE(bulunan[i].siniflar[j].kopyalar == beklenen[i].siniflar[j].kopyalar)
                        << "seed " << tohum;
                }
            }
        }
    }
}

// Random exams through the working set: the service's getData against the plain walk over lists
// built by scanning the key and the answers of each result.
TEST_F(KopyaServisTest, WorkingSetExamsMatchThePlainWalk)
{
    const QStringList etiketler = kp::SinifData::getSiralamaEkListe() + QStringList{"2"};
    // Counts the expected pairs over all seeds. Two empty results also match, so the check at the
    // end makes sure that real pairs were compared.
    size_t tutulan = 0;
    for (quint32 tohum = 1; tohum <= 300; ++tohum) {
        // Scaling the seed gives this test other draws than the previous one for the same tohum.
        QRandomGenerator r(tohum * 7919);
        const int n = 2 + int(r.bounded(59));
        const auto ks = kopya_referans::rastgeleKagitServis(tohum, n, 1 + int(r.bounded(3)), 1 + int(r.bounded(40)),
                                                            1 + int(r.bounded(12)), 1 + int(r.bounded(2)),
                                                            r.generateDouble());
        const int esikler[] = {0, 1, 30, 100, int(r.bounded(101))};
        const int esik = esikler[tohum % 5];
        const bool grupla = r.bounded(2) == 0;
        const bool artan = r.bounded(2) == 0;
        const QString anahtar = etiketler[qsizetype(r.bounded(int(etiketler.size())))];
        const CevapServis& c = *ks->cevapServis;
        // The reference takes course names through this callback; an id without a course entity
        // gives no name, and ayniOlmali compares the names too.
        const auto beklenen = kopya_referans::hesapla(
            kopya_referans::girdileriTara(*ks), artan, grupla, esik, anahtar, [&c](int64_t id) {
                const DersPtr d = c.getDersEntity(id);
                return d ? std::optional<QString>(d->c) : std::nullopt;
            });
        // The service's own limits, the filter forced on every bucket, the direct count on every one.
        for (int tur = 0; tur < 3; ++tur) {
            // Each round starts from the defaults, otherwise the forced filter of round 1 would
            // still hold in round 2.
            kp::KopyaAnalizDataServis::filtreAyari = {};
            if (tur == 1)
                filtreyiZorla(1 + int(tohum / 3 % 3));
            if (tur == 2) {
                kp::KopyaAnalizDataServis::filtreAyari.sayimEnCok = SIZE_MAX;
                // Every other seed renumbers the contents per question, as many contents would.
                if (tohum % 2)
                    kp::KopyaAnalizDataServis::filtreAyari.sayimIcerikEnCok = 0;
            }
            SCOPED_TRACE(tur);
            // A new service for each round, so that the positions are built under the settings of
            // this round and not taken over from the last one.
            kp::KopyaAnalizDataServis s(ks);
            const auto& bulunan = *QCoro::waitFor(s.getData(artan, grupla, esik, anahtar));
            ASSERT_NO_FATAL_FAILURE(ayniOlmali(bulunan, beklenen, tohum));
            // Counted in one round only, because beklenen is the same for all three.
            if (tur == 0)
                for (const kp::DersData& d : beklenen)
                    for (const kp::SinifData& g : d.siniflar)
                        tutulan += g.kopyalar.size();
            if (tur != 0)
                continue;
            // Again with the other grouping and another threshold: the kept positions are only counted.
            const int esik2 = int(r.bounded(101));
            // Computed anew, since both the grouping and the threshold differ from the first call;
            // the service must not answer with the groups or pairs it found before.
            const auto beklenen2 = kopya_referans::hesapla(kopya_referans::girdileriTara(*ks), artan, !grupla, esik2,
                                                           anahtar, [&c](int64_t id) {
                                                               const DersPtr d = c.getDersEntity(id);
                                                               return d ? std::optional<QString>(d->c) : std::nullopt;
                                                           });
            SCOPED_TRACE("again");
            ASSERT_NO_FATAL_FAILURE(
                ayniOlmali(*QCoro::waitFor(s.getData(artan, !grupla, esik2, anahtar)), beklenen2, tohum));
        }
    }
    EXPECT_GT(tutulan, 1000u) << "the exams keep pairs";
}

// Courses longer than the usual 40 questions: the direct count over rows of four and more blocks.
TEST_F(KopyaServisTest, LongCoursesMatchThePlainWalk)
{
    for (quint32 tohum = 1; tohum <= 6; ++tohum) {
        // Odd seeds use 60 questions and even ones 150, so rows of different lengths are counted.
        const int soruSayisi = tohum % 2 ? 60 : 150;
        auto s = kopya_referans::rastgeleSinav(tohum, 90, 2, soruSayisi, 30, 0.5, true,
                                               kopya_referans::RastgeleAnahtar(tohum % 3));
        // Gives 7, 14, 21, 28, 35 and 2 for the six seeds: low enough to keep pairs, which the
        // last check of the loop requires, and never 0, so the threshold always has work to do.
        const int esik = int(tohum * 7 % 40);
        const auto beklenen = kopya_referans::hesapla(s.girdiler, true, true, esik, QStringLiteral("2"),
                                                      [](int64_t) { return std::optional<QString>(); });
        // Seeds 3 and 6 set the limit to 0, which makes the service renumber the contents per
        // question; the others leave room for 254.
        kp::KopyaAnalizDataServis::filtreAyari.sayimIcerikEnCok = tohum % 3 ? 254 : 0;
        ASSERT_NO_FATAL_FAILURE(ayniOlmali(servis.hesapla(s.girdiler, true, true, esik, QStringLiteral("2")),
                                           beklenen, tohum));
        ASSERT_FALSE(beklenen.empty()) << "seed " << tohum << " keeps pairs";
    }
}

// Question numbers beyond 32 bits, negative ones among them: compared as they stand.
TEST_F(KopyaServisTest, FarOffQuestionNumbersMatchThePlainWalk)
{
    for (quint32 tohum = 1; tohum <= 4; ++tohum) {
        auto s = kopya_referans::rastgeleSinav(tohum, 50, 2, 20, 25, 0.5, true, kopya_referans::RastgeleAnahtar(tohum % 3));
        // Question 1 becomes -7 * 2^35, question 8 becomes 0 and question 9 becomes 2^35. All
        // results are multiples of 2^35, so their low 32 bits are zero and a number cut to 32 bits
        // would make every question look the same. The order of the questions is unchanged.
        for (kp::KopyaGirdi& g : s.girdiler)
            for (kp::KopyaKonum& k : g.konumlar)
                k.soru = k.soru * (int64_t(1) << 35) - (int64_t(1) << 38);
        // Together with grupla the four seeds cover each combination once: 15 and 0 ungrouped,
        // then 15 and 0 grouped.
        const int esik = tohum % 2 ? 15 : 0;
        const bool grupla = tohum > 2;
        const auto beklenen = kopya_referans::hesapla(s.girdiler, true, grupla, esik, QStringLiteral("2"),
                                                      [](int64_t) { return std::optional<QString>(); });
        ASSERT_NO_FATAL_FAILURE(ayniOlmali(servis.hesapla(s.girdiler, true, grupla, esik, QStringLiteral("2")),
                                           beklenen, tohum));
        ASSERT_FALSE(beklenen.empty()) << "seed " << tohum << " keeps pairs";
    }
}

// The positions kept between calls follow papers and key entries that come and go.
TEST_F(KopyaServisTest, KeptPositionsFollowTheWorkingSet)
{
    const auto ks = kopya_referans::rastgeleKagitServis(11, 40, 2, 20, 10, 2, 0.5);
    const CevapServis& c = *ks->cevapServis;
    // Scans the working set at the moment of the call, so it has to be called after a change to
    // see it.
    auto beklenen = [&](int esik) {
        return kopya_referans::hesapla(kopya_referans::girdileriTara(*ks), true, false, esik, "2", [&c](int64_t id) {
            const DersPtr d = c.getDersEntity(id);
            return d ? std::optional<QString>(d->c) : std::nullopt;
        });
    };
    // One service for the whole test: the positions it keeps from one call are what the next call
    // could wrongly reuse.
    kp::KopyaAnalizDataServis s(ks);
    // Threshold 0 keeps every pair, so a stale position shows in the counts instead of being
    // hidden by the threshold. The last argument is the number of the step here, not a seed.
    ASSERT_NO_FATAL_FAILURE(ayniOlmali(*QCoro::waitFor(s.getData(true, false, 0, "2")), beklenen(0), 0));
    // Removing from the middle shifts all later papers down by one, so positions kept by index
    // would then belong to the wrong paper.
    ks->kagitlar.erase(ks->kagitlar.begin() + 3);
    SCOPED_TRACE("a paper removed");
    ASSERT_NO_FATAL_FAILURE(ayniOlmali(*QCoro::waitFor(s.getData(true, false, 20, "2")), beklenen(20), 1));
    // A result whose answers were read again into a new list, and a key entry replaced.
    SonucEntity& sonuc = ks->kagitlar[0]->sonuclar[0];
    // The answers are copied, changed and moved back, so the result ends up with a new buffer
    // instead of edits in the old one.
    std::vector<YanitData> yeni = sonuc.yanitlar;
    for (YanitData& y : yeni)
        y.yanitIndisleri = {1};
    sonuc.yanitlar = std::move(yeni);
    // The entry is replaced by a changed copy under a new pointer. c refers to the same answer
    // service, but the right side is evaluated first and still copies the old entry.
    ks->cevapServis->cevapAnahtarlari[0] = std::make_shared<CevapAnahtariEntity>(*c.cevapAnahtarlari[0]);
    ks->cevapServis->cevapAnahtarlari[0]->h = 1;
    SCOPED_TRACE("answers and a key entry changed");
    ASSERT_NO_FATAL_FAILURE(ayniOlmali(*QCoro::waitFor(s.getData(true, false, 0, "2")), beklenen(0), 2));
}

// Hundreds of papers whose question lists all differ: the filter bounds the common questions
// instead of counting them per pair of lists.
TEST_F(KopyaServisTest, ManyDistinctListsMatchThePlainWalk)
{
    // Set once for all seeds, since nothing in the loop changes the settings.
    filtreyiZorla();
    for (quint32 tohum = 1; tohum <= 4; ++tohum) {
        // 400 papers make up to 79,800 pairs to walk in one ungrouped course.
        auto s = kopya_referans::rastgeleSinav(tohum, 400, 1, 30, 400, 0.5, false);
        const int esik = tohum % 2 ? 8 : 15;
        const auto beklenen = kopya_referans::hesapla(s.girdiler, true, false, esik, QStringLiteral("2"),
                                                      [](int64_t) { return std::optional<QString>(); });
        const auto& bulunan = servis.hesapla(s.girdiler, true, false, esik, QStringLiteral("2"));
        ASSERT_EQ(bulunan.size(), beklenen.size()) << "seed " << tohum;
        for (size_t i = 0; i < beklenen.size(); ++i) {
            ASSERT_EQ(bulunan[i].siniflar.size(), beklenen[i].siniflar.size()) << "seed " << tohum;
            for (size_t j = 0; j < beklenen[i].siniflar.size(); ++j)
                ASSERT_TRUE(bulunan[i].siniflar[j].kopyalar == beklenen[i].siniflar[j].kopyalar) << "seed " << tohum;
        }
        ASSERT_FALSE(beklenen.empty()) << "seed " << tohum << " keeps copied pairs";
    }
}

// The sample exam read through the working set and the report's cells.
class KopyaAnalizRaporTest : public ::testing::Test {
protected:
    // The order matters: the sample exam is written to the open database, and setSinav then reads
    // it. A failed ASSERT here keeps the test body from running on an empty working set.
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        sinav_rapor_test::turkceYukle();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

TEST_F(KopyaAnalizRaporTest, PositionsFromTheKey)
{
    kp::KopyaAnalizDataServis s(kagitServis);
    QCoro::waitFor(s.getData(true, true, 30, "2"));
    const auto girdiler = s.girdileriOlustur();
    // Returns a pointer into girdiler, valid while that list lives, or null if the paper has no
    // result in the course. The ASSERT_TRUE below checks all four before they are used.
    auto bul = [&](const char* ad, int64_t ders) -> const kp::KopyaGirdi* {
        for (const kp::KopyaGirdi& g : girdiler)
            if (g.kagit->d == QString::fromUtf8(ad) && g.dersId == ders)
                return &g;
        return nullptr;
    };
    const kp::KopyaGirdi* ada = bul("Ada Yılmaz", ornek.turkceId);
    const kp::KopyaGirdi* cem = bul("Cem Demir", ornek.turkceId);
    const kp::KopyaGirdi* deniz = bul("Deniz Ak", ornek.turkceId);
    const kp::KopyaGirdi* filiz = bul("Filiz Er", ornek.turkceId);
    ASSERT_TRUE(ada && cem && deniz && filiz);
    ASSERT_EQ(ada->konumlar.size(), 9u) << "question 10 has no stored entry";
    EXPECT_EQ(ada->konumlar[3].soru, 4) << "a cancelled question stays a position";
    // Booklet B's question 1 stands for A's 3: its answer C sits on question 3.
    ASSERT_EQ(cem->konumlar.size(), 10u);
    EXPECT_EQ(cem->konumlar[2].soru, 3);
    // Choices are stored as numbers from 0, so A is "0" and C is "2".
    EXPECT_EQ(cem->konumlar[2].icerik, "2");
    // Correct for everyone: both blank papers are both correct there.
    EXPECT_TRUE(filiz->konumlar[4].dogru);
    // The same correct answer B on question 7, which also has a wrong-answer entry.
    EXPECT_TRUE(ada->konumlar[6].dogru);
    EXPECT_TRUE(deniz->konumlar[6].dogru);
    const kp::KopyaData k = kp::KopyaAnalizDataServis::_kiyasla(*ada, *cem);
    // Ada has 9 positions and Cem 10. Question 10 is missing from Ada's list, so 9 are compared,
    // and each lands in exactly one of the four counts.
    EXPECT_EQ(k.dogru + k.yanlis + k.bos + k.farkli, 9) << "the questions in both lists";
}

TEST_F(KopyaAnalizRaporTest, MembersCellsAndCharts)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    kp::KopyaAnalizRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 35);
    EXPECT_EQ(r.logDetayliAd(), "sinav_kopya_analiz");
    EXPECT_EQ(r.raporAd(), dil.kopyaAnaliz());
    EXPECT_EQ(r.getRaporlananAd(), QStringLiteral("Örnek Deneme"));
    EXPECT_EQ(r.gorunumType(), GorunumType::tabloVeGrafik);
    EXPECT_FALSE(r.isSutunlariTabloyaSigdir());
    EXPECT_EQ(r.minYanlisBenzerlikYuzde(), 30);
    EXPECT_TRUE(r.isGruplandir());
    // The caller owns the returned widgets, hence the qDeleteAll once they have been checked.
    AyarWidgetListe w = r.getDataAyarlari(false);
    ASSERT_EQ(w.size(), 8u);
    auto* adet = dynamic_cast<AdetWidget*>(w[0]);
    ASSERT_TRUE(adet);
    EXPECT_EQ(adet->degerMetni(), "30 %");
    EXPECT_EQ(adet->kaydirici()->minimum(), 0);
    EXPECT_EQ(adet->kaydirici()->maximum(), 100);
    // Moving the slider has to write through to the report's setting, not just change the text
    // shown.
    adet->adimaGit(45);
    EXPECT_EQ(r.minYanlisBenzerlikYuzde(), 45);
    qDeleteAll(w);

    // At 0 no pair is dropped, so there are tables and charts to look at whatever the sample's
    // percentages are.
    r.setMinYanlisBenzerlikYuzde(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_FALSE(r.tablolar.liste().empty());
    ASSERT_EQ(r.tablolar.size(), r.grafikler.size());
    const TabloData t = r.tablolar[0];
    // One running number, four columns for each of the two papers and four counts: 1 + 4 + 4 + 4 =
    // 13.
    ASSERT_EQ(t.satirlar[0].size(), 13);
    EXPECT_EQ(t.satirlar[0][1], "1. " + g.ogrenciNumara());
    EXPECT_EQ(t.satirlar[0][5], "2. " + g.numara());
    EXPECT_EQ(t.satirlar[0][12], g.farkli());
    EXPECT_EQ(t.hizalamalar.size(), 13);
    // Columns 3 and 7 hold the two names, the text columns that are aligned to the left.
    EXPECT_EQ(t.hizalamalar[3], HizalamaType::sol);
    EXPECT_EQ(t.hizalamalar[7], HizalamaType::sol);
    EXPECT_TRUE(t.ozetSatirlar.isEmpty());
    EXPECT_EQ(r.grafikler[0].seriler.size(), 3);
    EXPECT_EQ(r.grafikler[0].seriler[0].ad, dil.yanlis());
    EXPECT_EQ(r.grafikler[0].seriler[0].renkGrup, RenkGrup::kirmizi());

    // Points and figures under the negative, data-type, sign and decimal settings.
    struct Durum {
        int negatif, dataType, yuzde, basamak;
        double puan;
        int64_t sayi;
        double oran;
        const char* puanHucre;
        const char* hucre;
    };
    // With negatif 1 a score below zero is shown as zero, with 0 it keeps its sign. dataType picks
    // the count or the percentage, and yuzde 1 drops the percent sign. The decimals apply to
    // scores and percentages but not to counts: 100 / 3 gives "%33.3" with one digit and "%33"
    // with none.
    const Durum durumlar[] = {
        {1, 0, 0, 1, -12.345, 3, 30.0, "0.0", "3"},
        {0, 0, 0, 1, -12.345, 3, 30.0, "-12.3", "3"},
        {0, 0, 0, 2, 12.345, 3, 30.0, "12.35", "3"},
        {1, 1, 0, 1, 7.0, 1, 100.0 / 3, "7.0", "%33.3"},
        {1, 1, 1, 2, 7.0, 1, 100.0 / 3, "7.00", "33.33"},
        {1, 1, 0, 0, 7.0, 1, 100.0 / 3, "7", "%33"},
    };
    for (const Durum& d : durumlar) {
        r.setNegatifPuanType(d.negatif);
        r.setDataType(d.dataType);
        r.setYuzdeGorunumType(d.yuzde);
        r.setOndalikliSayiBasamakAded(d.basamak);
        EXPECT_EQ(r.puanHucre(d.puan), d.puanHucre) << d.negatif << d.basamak;
        EXPECT_EQ(r.degerHucre(d.sayi, d.oran), d.hucre) << d.dataType << d.yuzde << d.basamak;
    }
    // Back to the settings of the table's first row, so the charts below are not built with the
    // last row's values.
    r.setNegatifPuanType(1);
    r.setDataType(0);
    r.setYuzdeGorunumType(0);
    r.setOndalikliSayiBasamakAded(1);

    // Pie: the mean same-wrong percentage of each group.
    r.setGrafikType(4);
    // Changing the chart type alone does not rebuild the charts already made, so the content is
    // set again before they are read.
    QCoro::waitFor(r.setIcerik());
    // Asks for the same grouping and threshold 0 that the report was filled with, so the mean
    // worked out by hand covers the same pairs as the chart.
    const auto dersler = *QCoro::waitFor(r.dataServis.getData(true, true, 0, "2"));
    const kp::SinifData& s0 = dersler[0].siniflar[0];
    double toplam = 0;
    for (const kp::KopyaData& k : s0.kopyalar)
        toplam += k.yanlisYuzde;
    ASSERT_EQ(r.grafikler[0].seriler.size(), 1);
    EXPECT_DOUBLE_EQ(r.grafikler[0].seriler[0].degerler[0], toplam / double(s0.kopyalar.size()));
    EXPECT_EQ(r.grafikler[0].pastaMax, double(dersler[0].soruSayisi));
    // Nothing at 100: no table, no chart.
    r.setMinYanlisBenzerlikYuzde(100);
    // This run must also clear the tables and charts of the run before, not merely add none.
    QCoro::waitFor(r.setIcerik());
    EXPECT_TRUE(r.tablolar.liste().empty());
    EXPECT_TRUE(r.grafikler.liste().empty());
}

}

namespace {

// The copy analysis opened from the exam's report menu in a window, and its files.
class KopyaAnalizDosyaTest : public ::testing::Test {
protected:
    // The routes are registered before anything is pushed, and the exam exists before the report
    // menu is opened on it.
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        sinav_rapor_test::turkceYukle();
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        SinavRaporEkran::kaydet();
        RaporAyarEkran::rotaKaydet();
        ortam.bosEkranAc();
    }
    void TearDown() override
    {
        // The screens go first, while the database they were opened on is still there.
        ortam.nav.temizle();
        Veritabani::inst().kapat();
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    EkranTestOrtami ortam;
};

TEST_F(KopyaAnalizDosyaTest, MenuOpensTheReportAndItsFiles)
{
    // At 20 % the sample's pairs of each class.
    kp::KopyaAnalizRapor(nullptr).setMinYanlisBenzerlikYuzde(20);
    // The menu creates its own report object, so the 20 set on the temporary one above can reach
    // it only through the stored settings.
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    // Loading runs in the event loop, so the test waits until the controller is both ready and
    // idle; qWaitFor returns false if that does not happen in time.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return menu->c()->asama() == ControllerBase::Asama::hazir && !menu->c()->isYukleniyor(); }));
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 16);
    ASSERT_TRUE(e);
    auto* rapor = dynamic_cast<kp::KopyaAnalizRapor*>(e->c()->rapor.get());
    ASSERT_TRUE(rapor);
    // The report must share the menu's paper service itself, not an equal one, so the exam is not
    // read a second time.
    EXPECT_EQ(rapor->kagitServis, menu->c()->kagitServis);
    EXPECT_EQ(e->c()->baslik(), Dil::inst().kopyaAnaliz());
    // Copied before the files are saved, so the xlsx is compared with the tables as they stood on
    // the screen.
    const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    // The single row has counts 0, 4, 3 and 3, ten questions in all, so the same wrong answers
    // make 3 / 10 = 30 % and pass the threshold of 20.
    const QByteArray csv = sinav_rapor_test::dosya(dosyalar, "csv");
    // Bora (booklet A) and Cem (booklet B, own numbers) in Matematik: the same B on 1, the same
    // A on 6 and 7; both correct on 2, 5, 9 and 10; 3, 4 and 8 differ. The other pairs stay below.
    EXPECT_EQ(csv, QByteArray("Matematik ;8-A \n"
                              "No;1. Öğrenci Numarası;1. Sınıf;1. Ad Soyad;1. Puan;2. Numara;2. Sınıf;2. Ad Soyad;"
                              "2. Puan;Boş;Doğru;Yanlış;Farklı\n"
                              "1;102;8-A;Bora Kaya;39.0;103;8-A;Cem Demir;53.8;0;4;3;3\n\n\n\n"));
    sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(),
                              {"Kopya Analizi", "Matematik 8-A", "102", "Bora Kaya", "39.0", "103", "53.8"});
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
    // Saving leaves two screens above the menu, so two pops must bring back the very same menu
    // object.
    ortam.nav.pop();
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), menu);
}

}
