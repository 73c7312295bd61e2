/*
 * Exercises the service that remembers which catalogue items are installed. A marker row in the
 * database holds a kind and a value, and init turns the markers into the catalogue's own objects,
 * kept in static lists. The fixture therefore plugs in its two catalogues before a test and takes
 * them out afterwards. Tests write markers or install items, run init where the lists must be
 * reloaded, then compare the lists with the marker table.
 */
#include "morvena/servis/standart_data_servis.h"

#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/gorev_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until the task has ended and returns its result, so that a coroutine can be
// used inside an expectation.
template <class T>
T bekle(QCoro::Task<T> t)
{
    return QCoro::waitFor(t);
}

std::shared_ptr<OptikFormEntity> form(int64_t id, const QString& ad)
{
    auto f = std::make_shared<OptikFormEntity>();
    f->a = id;
    f->c = ad;
    return f;
}

std::shared_ptr<DersEntity> ders(int64_t id, const QString& ad)
{
    auto d = std::make_shared<DersEntity>();
    d->a = id;
    d->c = ad;
    d->d = 1;
    return d;
}

// The catalogue lambdas capture this and return lists of shared pointers, so a test can tell by
// address whether an installed object is the catalogue's own. TearDown has to drop the lambdas, or
// the static catalogues would refer to a destroyed fixture.
class StandartDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        katalogFormlar = {form(11, QStringLiteral("Standart 20")), form(12, QStringLiteral("Standart 40"))};
        katalogDersler = {ders(21, QStringLiteral("Matematik")), ders(22, QStringLiteral("Fizik"))};
        auto& k = StandartDataServis::kataloglar();
        // Emptied first, so that a hook set by another test, such as acikUcluSinavFormu, is not
        // inherited.
        k = {};
        k.formlar = [this] { return katalogFormlar; };
        k.dersler = [this] { return katalogDersler; };
    }
    void TearDown() override
    {
        StandartDataServis::kataloglar() = {};
        Veritabani::inst().kapat();
    }
    // A tur of 1 marks a form and 2 a course. The row goes straight into the table, so tests that
    // look at the installed lists run init afterwards.
    void isaret(int64_t tur, int64_t deger)
    {
        StandartDataEntity s;
        s.c = tur;
        s.d = deger;
        ASSERT_TRUE(Veritabani::inst().standartData().ekle(s));
    }
    void init()
    {
        auto t = StandartDataServis::init();
        ASSERT_FALSE(hataBekle(t));
    }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    StandartDataServis::Liste<OptikFormEntity> katalogFormlar;
    StandartDataServis::Liste<DersEntity> katalogDersler;
};

}

TEST_F(StandartDataTest, InitDropsDuplicateMarkersKeepsUnknownOnesAndInstallsTheCatalogueObjects)
{
    isaret(1, 11);
    isaret(1, 11);  // the same form installed on a second device
    isaret(1, 999); // no such item
    isaret(2, 22);
    init();

    const auto kalan = Veritabani::inst().standartData().listele();
    // Of the four markers the second 11 is dropped, while 999 stays although no item matches it.
    // That leaves 3 markers, but just one installed form.
    ASSERT_EQ(kalan.size(), 3u);
    EXPECT_EQ(StandartDataServis::_liste().size(), 3u);
    ASSERT_EQ(StandartDataServis::formlar().size(), 1u);
    EXPECT_EQ(StandartDataServis::formlar()[0], katalogFormlar[0]);
    ASSERT_EQ(StandartDataServis::dersler().size(), 1u);
    EXPECT_EQ(StandartDataServis::dersler()[0]->c, QStringLiteral("Fizik"));

    const auto formlar = bekle(StandartDataServis::tumFormlar());
    ASSERT_EQ(formlar.size(), 1u);
    EXPECT_EQ(formlar[0], katalogFormlar[0]);
}

TEST_F(StandartDataTest, InstallAndUninstall)
{
    init();
    DersEntity kayitli;
    kayitli.c = QStringLiteral("Matematik");
    ASSERT_TRUE(Veritabani::inst().ders().ekle(kayitli));

    // A stored course of the same name: nothing installed, still true.
    EXPECT_TRUE(bekle(StandartDataServis::dersYoksaEkle(katalogDersler[0])));
    EXPECT_TRUE(StandartDataServis::dersler().empty());
    EXPECT_EQ(Veritabani::inst().standartData().kayitSayisi(), 0);

    EXPECT_TRUE(bekle(StandartDataServis::dersYoksaEkle(katalogDersler[1])));
    EXPECT_TRUE(bekle(StandartDataServis::dersYoksaEkle(katalogDersler[1])));
    // Adding the same course twice succeeds both times and leaves one marker.
    EXPECT_EQ(Veritabani::inst().standartData().kayitSayisi(), 1);
    ASSERT_EQ(StandartDataServis::dersler().size(), 1u);
    EXPECT_EQ(bekle(StandartDataServis::getDers(QStringLiteral("Fizik"))), katalogDersler[1]);

    // Survives a restart through its marker.
    init();
    // The list held this course before init too, so a size of 1 also shows that init replaces the
    // list and does not append to it.
    ASSERT_EQ(StandartDataServis::dersler().size(), 1u);

    EXPECT_TRUE(bekle(StandartDataServis::dersSil(StandartDataServis::dersler()[0])));
    EXPECT_TRUE(StandartDataServis::dersler().empty());
    EXPECT_EQ(Veritabani::inst().standartData().kayitSayisi(), 0);
}

TEST_F(StandartDataTest, FormIdLookupFallsBackToTheOpenEndedExamForms)
{
    // The hook answers 100 to 104. The catalogue has 11 and 12 and nothing is installed, so 102
    // can come from this hook alone, and 105 ends as null.
    StandartDataServis::kataloglar().acikUcluSinavFormu = [](int64_t uid) -> std::shared_ptr<OptikFormEntity> {
        return uid >= 100 && uid <= 104 ? form(uid, QStringLiteral("Açık uçlu")) : nullptr;
    };
    init();
    const auto f102 = bekle(StandartDataServis::getFormFromUid(102));
    ASSERT_TRUE(f102);
    EXPECT_EQ(f102->a, 102);
    EXPECT_FALSE(bekle(StandartDataServis::getFormFromUid(105)));
}

TEST_F(StandartDataTest, CoursesNamedByAnswerFieldsAreCreatedOnce)
{
    OptikFormEntity f;
    f.c = QStringLiteral("Deneme");
    auto alan = [](int64_t tur, int64_t dersId, const QString& ad) {
        OptikFormAlanEntity a;
        a.m = tur;
        a.d = dersId;
        a.k = ad;
        return a;
    };
    // Three fields share course 1001: the nameless one is passed over, the second gives the name,
    // the third comes too late. The field of kind 1 makes no course, and neither does the one with
    // course 0. One course is left.
    f.alanlar = {alan(5, 1001, {}), alan(5, 1001, QStringLiteral("Türkçe")), alan(5, 1001, QStringLiteral("Başka")),
                 alan(1, 1002, QStringLiteral("Ad Soyad")), alan(5, 0, QStringLiteral("Sıfır"))};
    ASSERT_TRUE(Veritabani::inst().optikForm().ekle(f, true));
    init();

    const auto dersler = bekle(StandartDataServis::tumDersler());
    ASSERT_EQ(dersler.size(), 1u);
    EXPECT_EQ(dersler[0]->a, 1001);
    EXPECT_EQ(dersler[0]->c, QStringLiteral("Türkçe"));
    EXPECT_EQ(dersler[0]->d, 0);
    const auto kayitli = Veritabani::inst().ders().getirFromUid(1001);
    ASSERT_TRUE(kayitli);
    EXPECT_EQ(kayitli->c, QStringLiteral("Türkçe"));
    // The second call finds it stored and makes nothing new.
    EXPECT_EQ(bekle(StandartDataServis::tumDersler()).size(), 1u);
}

TEST_F(StandartDataTest, DefaultDataIsMadeOnlyWithoutAnyForm)
{
    int olusturma = 0;
    // The hook is static and captures the local counter by reference, so it is cleared at the end
    // of the test.
    VarsayilanVeriler::ilkYuklemeFormlariniOlustur = [&]() -> QCoro::Task<void> {
        ++olusturma;
        co_return;
    };
    EXPECT_FALSE(bekle(VarsayilanVeriler::isVerilerOlusturuldu()));
    {
        auto t = VarsayilanVeriler::verileriOlustur();
        QCoro::waitFor(t);
    }
    EXPECT_EQ(olusturma, 1);
    // One form marker is enough to count as existing data, without an init in between, so the
    // second call leaves the counter at 1.
    isaret(1, 12);
    EXPECT_TRUE(bekle(VarsayilanVeriler::isVerilerOlusturuldu()));
    {
        auto t = VarsayilanVeriler::verileriOlustur();
        QCoro::waitFor(t);
    }
    EXPECT_EQ(olusturma, 1);
    VarsayilanVeriler::ilkYuklemeFormlariniOlustur = {};
}

TEST_F(StandartDataTest, ALoadBuildsEachCatalogueOnceWhateverTheNumberOfMarkers)
{
    int formCagri = 0;
    int dersCagri = 0;
    auto& k = StandartDataServis::kataloglar();
    k.formlar = [&] {
        ++formCagri;
        return katalogFormlar;
    };
    k.dersler = [&] {
        ++dersCagri;
        return katalogDersler;
    };
    // Three markers, one of them without an item, must cost a single build of the form list.
    isaret(1, 11);
    isaret(1, 12);
    isaret(1, 999);
    init();
    EXPECT_EQ(formCagri, 1);
    EXPECT_EQ(dersCagri, 0);  // no course marker: its catalogue is not built
    EXPECT_EQ(StandartDataServis::formlar().size(), 2u);
    init();
    // A second load builds the list again: the built catalogue is not kept from one init to the
    // next.
    EXPECT_EQ(formCagri, 2);
}
