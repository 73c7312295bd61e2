/*
 * Checks the nine standard patterns and how they are stored: standartOlustur writes one marker per
 * pattern into the standard-data table, not a pattern row, and loading turns the markers back into
 * patterns through the catalogue function. A user pattern with the same characters keeps the
 * standard one out. The tests share the base fixture's database, language and event counter, and
 * compare marker ids with 1 to 9.
 */
#include "morvena/view/desen/desen_standart.h"

#include "morvenamodel/model/ders/ders_db_tablo.h"

#include "../ders/standart_kayit_ortak.h"

namespace {

class DesenStandartTest : public StandartKayitTest {};

}

TEST_F(DesenStandartTest, TheNinePatternsInIdOrder)
{
    const std::vector<std::pair<int64_t, QString>> beklenen{
        {1, "AB"}, {2, "ABC"}, {3, "ABCD"}, {4, "ABCDE"}, {5, "ABCDEF"}, {6, "ABCDEFG"},
        {7, "0123456789"}, {8, "0123456789ABCDEFG"}, {9, QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ")}};
    const auto l = DesenStandart::liste();
    ASSERT_EQ(l.size(), beklenen.size());
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i]->a, beklenen[i].first);
        EXPECT_EQ(l[i]->c, beklenen[i].second);
        EXPECT_EQ(l[i]->d, 1);
        EXPECT_EQ(l[i]->b, 0);
    }
    // Two calls must give distinct objects, so a change to one result does not show in the other.
    EXPECT_NE(DesenStandart::abc(), DesenStandart::abc());
}

TEST_F(DesenStandartTest, PatternNineFollowsTheLanguageOfTheMoment)
{
    const std::vector<std::pair<QString, qsizetype>> tablo{{"tr", 29}, {"en", 26}, {"de", 26}};
    for (const auto& [kod, uzunluk] : tablo) {
        // No reload follows, so metin() has to read the language at the call. With tr the size is
        // 29, one UTF-16 unit per letter.
        dilSec(kod);
        EXPECT_EQ(DesenStandart::metin()->c.size(), uzunluk) << kod.toStdString();
    }
}

TEST_F(DesenStandartTest, AFreshDatabaseGetsNineMarkersAndNoPatternRow)
{
    bekle(DesenStandart::standartOlustur());
    EXPECT_EQ(isaretler(StandartDataServis::desenTur), birdenN(9));
    EXPECT_TRUE(Veritabani::inst().desen().listele().empty());
    EXPECT_EQ(StandartDataServis::desenler().size(), 9u);
    EXPECT_EQ(olaySayisi, 0);

    // Loading again turns the markers back into the patterns.
    StandartDataServis::kataloglar().desenler = &DesenStandart::liste;
    // SetUp loaded with empty catalogues, so the function has to be set before this second load.
    // Index 8 is then pattern 9, 29 letters long under tr.
    yukle();
    ASSERT_EQ(StandartDataServis::desenler().size(), 9u);
    EXPECT_EQ(StandartDataServis::desenler()[8]->c.size(), 29);
}

namespace {

struct DesenKullaniciDurum {
    const char* karakterler;
    bool kurulur;
};

class DesenKullaniciTest : public StandartKayitTest, public ::testing::WithParamInterface<DesenKullaniciDurum> {};

}

TEST_P(DesenKullaniciTest, OnlyAUserPatternWithExactlyTheSameCharactersKeepsPatternThreeOut)
{
    DesenEntity kullanici;
    kullanici.c = QString::fromUtf8(GetParam().karakterler);
    ASSERT_TRUE(Veritabani::inst().desen().ekle(kullanici));
    bekle(DesenStandart::standartOlustur());
    const auto l = isaretler(StandartDataServis::desenTur);
    EXPECT_EQ(std::count(l.begin(), l.end(), 3), GetParam().kurulur ? 1 : 0);
    EXPECT_EQ(l.size(), GetParam().kurulur ? 9u : 8u);
}

// ABCD equals pattern 3, so its marker is left out and 8 remain; abcd differs in case, so all 9
// are written.
INSTANTIATE_TEST_SUITE_P(Tablo, DesenKullaniciTest,
                         ::testing::Values(DesenKullaniciDurum{"ABCD", false}, DesenKullaniciDurum{"abcd", true}));

TEST_F(DesenStandartTest, ADeletedPatternComesBackWithItsIdAndARerunAddsNothing)
{
    bekle(DesenStandart::standartOlustur());
    std::shared_ptr<DesenEntity> bes;
    for (const auto& d : StandartDataServis::desenler())
        if (d->a == 5)
            bes = d;
    ASSERT_TRUE(bes);
    auto s = StandartDataServis::desenSil(bes);
    ASSERT_FALSE(hataBekle(s));
    ASSERT_EQ(isaretler(StandartDataServis::desenTur).size(), 8u);

    bekle(DesenStandart::standartOlustur());
    auto l = isaretler(StandartDataServis::desenTur);
    // Sorted because marker 5, added again after the others, need not stand between 4 and 6 in
    // table order.
    std::sort(l.begin(), l.end());
    EXPECT_EQ(l, birdenN(9));
    bekle(DesenStandart::standartOlustur());
    EXPECT_EQ(isaretler(StandartDataServis::desenTur).size(), 9u);
}

TEST_F(DesenStandartTest, WithIsEsitleOneDataChangeEventAlsoWhenAllArePresent)
{
    bekle(DesenStandart::standartOlustur(true));
    EXPECT_EQ(olaySayisi, 1);
    bekle(DesenStandart::standartOlustur(true));
    // This run finds all nine markers present, yet the counter moves from 1 to 2; with false below
    // it stays there.
    EXPECT_EQ(olaySayisi, 2);
    bekle(DesenStandart::standartOlustur(false));
    EXPECT_EQ(olaySayisi, 2);
}
