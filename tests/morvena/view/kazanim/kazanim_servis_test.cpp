/*
 * Checks how KazanimServis loads one exam with its outcomes, groups and question links, and turns
 * them into one row per question of a course. The tests write forms, exams and links straight to
 * the database, load them with setSinav and then ask for the rows, so records have to be stored
 * before the load that should see them. The number of rows follows the question count of the exam
 * form, not the number of links. A load ends in one of three ways: true, false, or an exception
 * with a text to show.
 */
#include "kazanim_sinav_test_ortami.h"

#include <algorithm>
#include <random>

namespace {

class KazanimServisTest : public KazanimSinavTestOrtami {
protected:
    // Without a given cache the service provides its own, which later checks reach through
    // cevapServis.
    static bool yukle(KazanimServis& s, const Sinav& sinav, std::shared_ptr<CevapServis> cevap = nullptr)
    {
        return QCoro::waitFor(s.setSinav(sinav.sinav, std::move(cevap)));
    }
    // The error of a load, caught inside a coroutine: empty when it loaded.
    static QString hatasi(KazanimServis& s, const Sinav& sinav)
    {
        // The lambda captures nothing and takes its values as parameters, because parameters live
        // in the coroutine's frame while captures would stay in the lambda object. The service
        // reference stays valid since waitFor returns only when the task is done.
        auto t = [](KazanimServis& s, SinavPtr sinav) -> QCoro::Task<QString> {
            try {
                auto y = s.setSinav(std::move(sinav));
                // A QCoro task rethrows its exception when it is awaited, so the co_await has to
                // stand inside the try. The returned bool is dropped: just an exception gives a
                // text.
                co_await y;
            } catch (const std::exception& e) {
                co_return QString::fromUtf8(e.what());
            }
            co_return QString();
        };
        return QCoro::waitFor(t(s, sinav.sinav));
    }
};

TEST_F(KazanimServisTest, TwentyKeyedQuestionsGiveTwentyRowsInOrderWhateverTheLinkOrder)
{
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 20}});
    std::vector<int64_t> sorular;
    for (int64_t i = 1; i <= 20; ++i)
        sorular.push_back(i);
    // The fixed seed keeps the shuffled order the same from run to run, so a failure can be
    // repeated.
    std::shuffle(sorular.begin(), sorular.end(), std::mt19937(7));
    std::map<int64_t, int64_t> kazanimi;
    // Questions 3, 6, 9, 12, 15 and 18 get an outcome. The other fourteen still get a link, stored
    // with 0 for no outcome.
    for (int64_t soru : sorular)
        if (soru % 3 == 0)
            kazanimi[soru] = kazanimEkle(QStringLiteral("K%1").arg(soru)).a;
    for (int64_t soru : sorular)
        bagEkle(s, s.dersler[0], soru, kazanimi.count(soru) ? kazanimi[soru] : 0);

    KazanimServis servis;
    ASSERT_TRUE(yukle(servis, s));
    const auto satirlar = servis.getDersKazanimlari(s.dersler[0]);
    ASSERT_EQ(satirlar.size(), 20u);
    for (size_t i = 0; i < satirlar.size(); ++i) {
        const int64_t soru = int64_t(i) + 1;
        EXPECT_EQ(satirlar[i]->sinavKazanim->f, soru);
        // The row must hand out the stored link; a link made up for a question without one carries
        // 0 here, as the next test shows.
        EXPECT_NE(satirlar[i]->sinavKazanim->a, 0);
        if (kazanimi.count(soru)) {
            ASSERT_TRUE(satirlar[i]->kazanim);
            EXPECT_EQ(satirlar[i]->kazanim->c, QStringLiteral("K%1").arg(soru));
        } else {
            EXPECT_FALSE(satirlar[i]->kazanim);
        }
    }
    // A course the key does not know gives nothing.
    EXPECT_TRUE(servis.getDersKazanimlari(s.dersler[0] + 1).empty());
}

TEST_F(KazanimServisTest, TheFirstOfTwoLinksWinsAndAQuestionWithoutLinkGetsAFreshOneEachTime)
{
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 3}});
    const KazanimEntity a = kazanimEkle(QStringLiteral("A"));
    const KazanimEntity b = kazanimEkle(QStringLiteral("B"));
    // The order of these two inserts decides the result: both links are for question 2, and the
    // one stored first must be used.
    const SinavKazanimEntity ilk = bagEkle(s, s.dersler[0], 2, a.a);
    bagEkle(s, s.dersler[0], 2, b.a);
    // A link to an outcome deleted meanwhile reads as no outcome.
    bagEkle(s, s.dersler[0], 3, b.a + 777);
    KazanimServis servis;
    ASSERT_TRUE(yukle(servis, s));
    EXPECT_EQ(servis.getSinavKazanimEntity(2, s.dersler[0])->a, ilk.a);
    const auto satirlar = servis.getDersKazanimlari(s.dersler[0]);
    ASSERT_EQ(satirlar.size(), 3u);
    EXPECT_EQ(satirlar[1]->sinavKazanim->a, ilk.a);
    EXPECT_EQ(satirlar[1]->kazanim->c, QStringLiteral("A"));
    EXPECT_FALSE(satirlar[2]->kazanim);

    // Question 1 has no link, so its row gets a new one already filled with the exam, the course
    // and the question but no outcome.
    const auto bos = satirlar[0]->sinavKazanim;
    EXPECT_EQ(bos->a, 0);
    EXPECT_EQ(bos->c, s.sinav->a);
    EXPECT_EQ(bos->d, s.dersler[0]);
    EXPECT_EQ(bos->e, 0);
    EXPECT_EQ(bos->f, 1);
    // bos is still held, so its address cannot be reused and a different pointer proves a new
    // object.
    EXPECT_NE(servis.getDersKazanimlari(s.dersler[0])[0]->sinavKazanim, bos);
    // Two links for question 2 and one for question 3; handing out fresh links does not add them
    // to the list.
    EXPECT_EQ(servis.sinavKazanimListe.size(), 3u);
}

TEST_F(KazanimServisTest, ASecondExamReplacesAllThreeLists)
{
    const Sinav s1 = sinavEkle({{QStringLiteral("Fen"), 2}});
    const KazanimEntity k = kazanimEkle(QStringLiteral("K"));
    bagEkle(s1, s1.dersler[0], 1, k.a);
    KazanimServis servis;
    ASSERT_TRUE(yukle(servis, s1));
    EXPECT_EQ(servis.sinavKazanimListe.size(), 1u);
    // Stored after the first load, so the group and the second outcome can be seen only if the
    // second load reads those lists again.
    grupEkle(QStringLiteral("G"));
    kazanimEkle(QStringLiteral("L"));
    const Sinav s2 = sinavEkle({{QStringLiteral("Tarih"), 4}});
    bagEkle(s2, s2.dersler[0], 4, k.a);
    bagEkle(s2, s2.dersler[0], 3, k.a);
    ASSERT_TRUE(yukle(servis, s2));
    EXPECT_EQ(servis.kazanimListe.size(), 2u);
    EXPECT_EQ(servis.kazanimGrupListe.size(), 1u);
    // The link of the first exam must be gone although it points to the same outcome as the two
    // new ones.
    ASSERT_EQ(servis.sinavKazanimListe.size(), 2u);
    for (const auto& b : servis.sinavKazanimListe)
        EXPECT_EQ(b->c, s2.sinav->a);
    EXPECT_EQ(servis.sinavId(), s2.sinav->a);
}

TEST_F(KazanimServisTest, AGivenCacheIsUsedAsItIsAndAFailingOneGivesFalse)
{
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 5}});
    auto cevap = std::make_shared<CevapServis>();
    // The cache is filled while the school still exists; deleting the school first would make this
    // load fail.
    ASSERT_TRUE(QCoro::waitFor(cevap->setSinav(s.sinav, true)));
    // Without its school the exam cannot be loaded again; the given cache is not asked to.
    ASSERT_TRUE(vt().okul().silFromUid(s.sinav->d));
    KazanimServis servis;
    EXPECT_TRUE(yukle(servis, s, cevap));
    EXPECT_EQ(servis.cevapServis, cevap);
    EXPECT_EQ(servis.getDersKazanimlari(s.dersler[0]).size(), 5u);

    // With no cache given, the service has to load the exam itself and fails on the deleted
    // school. It answers false and shows no message of its own.
    KazanimServis kendi;
    EXPECT_FALSE(yukle(kendi, s));
    EXPECT_TRUE(ekran->bildirimler.empty());

    // A single-course exam form without a question count fails with the cache's error.
    const Sinav tek = sinavEkle({}, 20);
    // Changes the exam object handed to the load; the stored record keeps its 20 questions.
    tek.sinav->h = 0;
    KazanimServis hatali;
    EXPECT_EQ(hatasi(hatali, tek), Dil::inst().sinavinGuncellenmesiGerekiyor());
}

TEST_F(KazanimServisTest, ASingleCourseExamFormIsCourseZero)
{
    const Sinav s = sinavEkle({}, 12);
    KazanimServis servis;
    ASSERT_TRUE(yukle(servis, s));
    // No course was set up, so the rows are asked for under course id 0.
    EXPECT_EQ(servis.getDersKazanimlari(0).size(), 12u);
    EXPECT_TRUE(servis.cevapServis->dersSecenekleri.empty());
}

}
