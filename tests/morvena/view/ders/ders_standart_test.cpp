/*
 * Tests the built-in course catalogue and its installation into the database. The catalogue builds
 * its courses in the current language, and installing one stores a marker with its id instead of a
 * course row. An installation skips courses that already have a marker and those whose current
 * name is already taken by a user course. The tests read the markers back in stored order, so they
 * check which courses a pack adds and in what sequence.
 */
#include "morvena/view/ders/ders_standart.h"

#include "morvena/core/dil.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"

#include "standart_kayit_ortak.h"

#include <nlohmann/json.hpp>

namespace {

void dersMetinleriniYukle()
{
    // Only six courses get an English text. The others have no entry here and keep their Turkish
    // name in English too, which the language test relies on.
    Dil::inst().setDilFromJson(nlohmann::ordered_json{{"matematikDers", "Mathematics"},
                                                      {"fizikDers", "Physics"},
                                                      {"kimyaDers", "Chemistry"},
                                                      {"biyolojiDers", "Biology"},
                                                      {"tarihDers", "History"},
                                                      {"cografyaDers", "Geography"}});
}

class DersStandartTest : public StandartKayitTest {
protected:
    void SetUp() override
    {
        StandartKayitTest::SetUp();
        dersMetinleriniYukle();
    }
};

QStringList dersAdlari()
{
    // The catalogue is asked anew on each call, so the names follow the language chosen just
    // before.
    QStringList l;
    for (const auto& d : DersStandart::liste())
        l << d->c;
    return l;
}

}

TEST_F(DersStandartTest, TheTwentyFourCoursesInBothLanguages)
{
    const QStringList turkce{"Matematik", "Türkçe", "Din Kültürü", "Yabancı Dil", "İnkılap Tarihi",
                             "Fen Bilimleri", "Sosyal Bilimler", "Fizik", "Kimya", "Biyoloji", "Tarih", "Coğrafya",
                             "Felsefe", "Edebiyat", "Tarih-2", "Coğrafya-2", "Ek Sosyal", "Sayısal Bölüm",
                             "Sözel Bölüm", "Genel Yetenek", "Genel Kültür", "Eğitim Bilimleri", "ÖAB", "Tıp"};
    EXPECT_EQ(dersAdlari(), turkce);
    const auto l = DersStandart::liste();
    for (size_t i = 0; i < l.size(); ++i) {
        // Ids follow the catalogue order starting at 1: Fizik is at index 7 and has id 8. Markers
        // store these ids, so a course must not change its place.
        EXPECT_EQ(l[i]->a, int64_t(i + 1));
        EXPECT_EQ(l[i]->d, 1);
        EXPECT_TRUE(l[i]->yeniTipSistem());
    }

    dilSec(QStringLiteral("en"));
    QStringList ingilizce = turkce;
    ingilizce[0] = "Mathematics";
    ingilizce[7] = "Physics";
    ingilizce[8] = "Chemistry";
    ingilizce[9] = "Biology";
    ingilizce[10] = "History";
    ingilizce[11] = "Geography";
    EXPECT_EQ(dersAdlari(), ingilizce);
    EXPECT_EQ(DersStandart::turkce()->c, QStringLiteral("Türkçe"));
    // Each call gives a separate object, so changing one does not alter what the next caller
    // receives.
    EXPECT_NE(DersStandart::fizik(), DersStandart::fizik());
}

TEST_F(DersStandartTest, AFreshDatabaseGetsTwentyFourMarkersAndNoCourseRow)
{
    bekle(DersStandart::standartOlustur());
    EXPECT_EQ(isaretler(StandartDataServis::dersTur), birdenN(24));
    EXPECT_TRUE(Veritabani::inst().ders().listele().empty());
    EXPECT_EQ(olaySayisi, 0);
    // The second run finds every marker in place and adds nothing, but with the argument true it
    // raises the event that the first run left out.
    bekle(DersStandart::standartOlustur(true));
    EXPECT_EQ(isaretler(StandartDataServis::dersTur).size(), 24u);
    EXPECT_EQ(olaySayisi, 1);
}

namespace {

// One case: the language in force, the name of a course the user already has, and whether built-in
// Physics is still expected to be installed.
struct DersAdDurum {
    const char* dil;
    const char* kullaniciDersi;
    bool fizikKurulur;
};

class DersAdTest : public DersStandartTest, public ::testing::WithParamInterface<DersAdDurum> {};

}

TEST_P(DersAdTest, AUserCourseOfTheSameNameInTheLanguageOfTheMomentKeepsPhysicsOut)
{
    dilSec(QString::fromLatin1(GetParam().dil));
    DersEntity kullanici;
    kullanici.c = QString::fromUtf8(GetParam().kullaniciDersi);
    // The user's course must be stored before the installation, because names are compared at that
    // moment.
    ASSERT_TRUE(Veritabani::inst().ders().ekle(kullanici));
    bekle(DersStandart::standartOlustur());
    const auto l = isaretler(StandartDataServis::dersTur);
    // Id 8 is Physics. If its name is taken, only that marker is left out, and 23 of the 24
    // remain.
    EXPECT_EQ(std::count(l.begin(), l.end(), 8), GetParam().fizikKurulur ? 1 : 0);
    EXPECT_EQ(l.size(), GetParam().fizikKurulur ? 24u : 23u);
}

// The comparison is exact and uses the current language: "Fizik" blocks the course in Turkish but
// not in English, where it is called Physics, and "fizik" does not block it because of its case.
INSTANTIATE_TEST_SUITE_P(Tablo, DersAdTest,
                         ::testing::Values(DersAdDurum{"tr", "Fizik", false}, DersAdDurum{"tr", "fizik", true},
                                           DersAdDurum{"en", "Fizik", true}, DersAdDurum{"en", "Physics", false}));

TEST_F(DersStandartTest, PacksAddTheirCoursesInTheirOrderAndNothingTwice)
{
    bekle(DersStandart::lgsDersleriniEkle());
    EXPECT_EQ(isaretler(StandartDataServis::dersTur), (std::vector<int64_t>{2, 5, 3, 4, 1, 6}));
    bekle(DersStandart::lgsDersleriniEkle());
    bekle(DersStandart::tytDersleriniEkle());
    // The second pack adds only what the first left out, so its 7 new ids follow the 6 present
    // ones. The full installation then supplies the remaining 11, behind these and out of
    // numerical order, hence the sort before comparing.
    EXPECT_EQ(isaretler(StandartDataServis::dersTur), (std::vector<int64_t>{2, 5, 3, 4, 1, 6, 11, 12, 13, 17, 8, 9, 10}));
    bekle(DersStandart::standartOlustur());
    auto l = isaretler(StandartDataServis::dersTur);
    std::sort(l.begin(), l.end());
    EXPECT_EQ(l, birdenN(24));
    EXPECT_EQ(olaySayisi, 0);
}

TEST_F(DersStandartTest, EachPackInstallsItsCourses)
{
    using Paket = QCoro::Task<void> (*)();
    const std::vector<std::pair<Paket, std::vector<int64_t>>> tablo{
        {&DersStandart::aytDersleriniEkle, {14, 11, 15, 12, 16, 13, 3, 17, 1, 8, 9, 10}},
        {&DersStandart::ydtDersleriniEkle, {4}},
        {&DersStandart::kpssGenelDersleriniEkle, {20, 21}},
        {&DersStandart::kpssEgitimDersleriniEkle, {22}},
        {&DersStandart::kpssOabtDersleriniEkle, {23}},
        {&DersStandart::alesDersleriniEkle, {18, 19}},
        {&DersStandart::tusDersleriniEkle, {24}},
        {&DersStandart::denemeYabanciDersleriniEkle, {1, 8, 9, 10, 11, 12}}};
    for (const auto& [paket, idler] : tablo) {
        // The packs overlap, for example in courses 1, 8, 9 and 10, and an installed course is
        // skipped. The markers are therefore deleted and the service reloaded before each pack, or
        // the later ones would appear incomplete.
        for (const auto& s : Veritabani::inst().standartData().listele())
            ASSERT_TRUE(Veritabani::inst().standartData().sil(s));
        yukle();
        bekle(paket());
        EXPECT_EQ(isaretler(StandartDataServis::dersTur), idler);
    }
}
