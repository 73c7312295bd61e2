#include "optik_test_ortak.h"

#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_alan.h"

#include "destek/test_ayar_ortami.h"

#include <QStringList>

namespace {

class KoordinatAlanTest : public ::testing::Test {
protected:
    KoordinatAlan yerlesim(const AlanTanim& t) { return FormSabitleri::getKoordinatAlan(nullptr, alanYap(t)); }

    TestAyarOrtami ayar;
};

QStringList yazilar(const std::vector<Dortgen>& l)
{
    QStringList s;
    for (const auto& d : l)
        s << d.yazi;
    return s;
}

const AlanTanim ikiBlok{.m = 5, .h = "ABCD", .e = 2, .f = 3, .r = 2, .bosluk = true, .o = 7, .p = 4};

}

TEST_F(KoordinatAlanTest, AnswerBlocksSideBySide)
{
    const KoordinatAlan k = yerlesim(ikiBlok);
    EXPECT_TRUE(ayniDortgen(k.ana, 7, 4, 11, 4));
    ASSERT_EQ(k.isaretleme.size(), 6u);
    // Question 4 is the first item of block 1, which starts at x = 6.
    const auto& soru4 = k.isaretleme[3];
    ASSERT_EQ(soru4.size(), 4u);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(ayniDortgen(soru4[c - 1], 6 + c + 0.09, 1.09, 0.82, 0.82)) << "option " << c;
        EXPECT_EQ(soru4[c - 1].yazi, QString(QChar('A' + c - 1)));
        EXPECT_FALSE(soru4[c - 1].isDaire);
    }

    // Per block: the label row, then the question numbers down column 0.
    EXPECT_EQ(yazilar(k.etiketler), (QStringList{"Etiket", "1", "2", "3", "Etiket", "4", "5", "6"}));
    EXPECT_TRUE(ayniDortgen(k.etiketler[0], 0, 0, 5, 1));
    EXPECT_TRUE(k.etiketler[0].isKalin);
    EXPECT_TRUE(ayniDortgen(k.etiketler[5], 6, 1, 1, 1));
    EXPECT_FALSE(k.etiketler[5].isKalin);

    ASSERT_EQ(k.zebraDesenleri.size(), 2u);
    EXPECT_TRUE(ayniDortgen(k.zebraDesenleri[0], 0, 2, 5, 1));
    EXPECT_TRUE(ayniDortgen(k.zebraDesenleri[1], 6, 2, 5, 1));
    EXPECT_EQ(yazilar(k.zebraDesenleri), (QStringList{"2", "5"}));

    // Per block: rows y = 0 ... 4 across, then x = 0 and x = 5 down the whole block.
    ASSERT_EQ(k.cizgiler.size(), 14u);
    for (int blok = 0; blok < 2; ++blok) {
        const double X = blok * 6;
        for (int y = 0; y <= 4; ++y)
            EXPECT_TRUE(ayniCizgi(k.cizgiler[blok * 7 + y], X, y, X + 5, y)) << "block " << blok;
        EXPECT_TRUE(ayniCizgi(k.cizgiler[blok * 7 + 5], X, 0, X, 4)) << "block " << blok;
        EXPECT_TRUE(ayniCizgi(k.cizgiler[blok * 7 + 6], X + 5, 0, X + 5, 4)) << "block " << blok;
    }
}

TEST_F(KoordinatAlanTest, BandsFollowTheQuestionNumbersWhenTheLabelIsHidden)
{
    struct Durum {
        int64_t n;
        std::vector<double> satirlar;
        QStringList numaralar;
    };
    const Durum durumlar[] = {
        {1, {1, 1}, {"2", "5"}},
        {2, {0, 2, 0, 2}, {"2", "4", "5", "7"}},
    };
    for (const Durum& d : durumlar) {
        AlanTanim t = ikiBlok;
        t.etiketGizle = true;
        t.n = d.n;
        const KoordinatAlan k = yerlesim(t);
        // Rows 0 ... 2 hold the questions; no label rows.
        EXPECT_TRUE(ayniDortgen(k.isaretleme[0][0], 1.09, 0.09, 0.82, 0.82));
        EXPECT_EQ(k.etiketler.size(), 6u);
        EXPECT_EQ(yazilar(k.zebraDesenleri), d.numaralar) << "first question " << d.n;
        ASSERT_EQ(k.zebraDesenleri.size(), d.satirlar.size());
        for (size_t i = 0; i < d.satirlar.size(); ++i)
            EXPECT_DOUBLE_EQ(k.zebraDesenleri[i].y, d.satirlar[i]) << "first question " << d.n;
    }
}

TEST_F(KoordinatAlanTest, NameFieldAcross)
{
    const QString alfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    ASSERT_EQ(alfabe.size(), 29);
    const KoordinatAlan k = yerlesim({.m = 1, .h = alfabe, .f = 20, .r = 1});
    EXPECT_TRUE(ayniDortgen(k.ana, 0, 0, 20, 31));
    ASSERT_EQ(k.isaretleme.size(), 20u);
    for (const auto& sutun : k.isaretleme) {
        ASSERT_EQ(sutun.size(), 29u);
        EXPECT_DOUBLE_EQ(sutun.front().y, 2.09);
        EXPECT_DOUBLE_EQ(sutun.back().y, 30.09);
        EXPECT_EQ(sutun[3].yazi, QStringLiteral("Ç"));
    }
    EXPECT_DOUBLE_EQ(k.isaretleme[19][0].x, 19.09);
    // Only the label: name fields carry no question numbers.
    ASSERT_EQ(k.etiketler.size(), 1u);
    EXPECT_TRUE(ayniDortgen(k.etiketler[0], 0, 0, 20, 1));

    ASSERT_EQ(k.cizgiler.size(), 4u + 21u);
    const double yataylar[] = {0, 1, 2, 31};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ayniCizgi(k.cizgiler[i], 0, yataylar[i], 20, yataylar[i]));
    for (int x = 0; x <= 20; ++x) {
        const double bas = (x == 0 || x == 20) ? 0 : 1;
        EXPECT_TRUE(ayniCizgi(k.cizgiler[4 + x], x, bas, x, 31)) << "column " << x;
    }

    ASSERT_EQ(k.zebraDesenleri.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(ayniDortgen(k.zebraDesenleri[i], 2 * i, 2, 1, 29)) << "band " << i;
}

TEST_F(KoordinatAlanTest, BookletFields)
{
    const KoordinatAlan k = yerlesim({.m = 4, .h = "ABCD", .r = 2});
    ASSERT_EQ(k.isaretleme.size(), 1u);
    ASSERT_EQ(k.isaretleme[0].size(), 4u);
    EXPECT_TRUE(ayniDortgen(k.isaretleme[0][0], 0.09, 1.09, 0.82, 0.82));
    EXPECT_EQ(yazilar(k.isaretleme[0]), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(yazilar(k.etiketler), QStringList{"Etiket"});
    EXPECT_TRUE(k.zebraDesenleri.empty());
    // Two rows across, then only the outer verticals.
    ASSERT_EQ(k.cizgiler.size(), 5u);
    EXPECT_TRUE(ayniCizgi(k.cizgiler[3], 0, 0, 0, 2));
    EXPECT_TRUE(ayniCizgi(k.cizgiler[4], 4, 0, 4, 2));

    // One option down: the heights 0, 1 and 2 each once.
    const KoordinatAlan tek = yerlesim({.m = 4, .h = "A", .r = 1});
    ASSERT_EQ(tek.isaretleme.size(), 1u);
    EXPECT_TRUE(ayniDortgen(tek.isaretleme[0][0], 0.09, 1.09, 0.82, 0.82));
    ASSERT_EQ(tek.cizgiler.size(), 5u);
    for (int y = 0; y <= 2; ++y)
        EXPECT_TRUE(ayniCizgi(tek.cizgiler[y], 0, y, 1, y));
    EXPECT_TRUE(ayniCizgi(tek.cizgiler[3], 0, 0, 0, 2));
    EXPECT_TRUE(ayniCizgi(tek.cizgiler[4], 1, 0, 1, 2));
}

TEST_F(KoordinatAlanTest, AnswersDownTheBlocks)
{
    const KoordinatAlan k = yerlesim({.m = 5, .h = "ABC", .e = 2, .f = 4, .r = 1, .bosluk = true, .n = 11});
    EXPECT_TRUE(ayniDortgen(k.ana, 0, 0, 4, 11));
    ASSERT_EQ(k.isaretleme.size(), 8u);
    // Question 15 is the first column of block 1, which starts at y = 6; its options from row 2.
    EXPECT_TRUE(ayniDortgen(k.isaretleme[4][0], 0.09, 6 + 2.09, 0.82, 0.82));
    EXPECT_EQ(yazilar(k.etiketler),
              (QStringList{"Etiket", "11", "12", "13", "14", "Etiket", "15", "16", "17", "18"}));
    EXPECT_TRUE(ayniDortgen(k.etiketler[6], 0, 7, 1, 1));
    // Bands on the even columns, over the number and the options.
    EXPECT_EQ(yazilar(k.zebraDesenleri), (QStringList{"11", "13", "15", "17"}));
    EXPECT_TRUE(ayniDortgen(k.zebraDesenleri[2], 0, 7, 1, 4));
}

TEST_F(KoordinatAlanTest, NumberFieldDown)
{
    const KoordinatAlan k = yerlesim({.m = 2, .h = "0123", .f = 3, .r = 2});
    EXPECT_TRUE(ayniDortgen(k.ana, 0, 0, 5, 4));
    // Column 0 holds the written digit; the inner vertical starts under the label.
    ASSERT_EQ(k.cizgiler.size(), 5u + 3u);
    EXPECT_TRUE(ayniCizgi(k.cizgiler[6], 1, 1, 1, 4));
    EXPECT_TRUE(ayniDortgen(k.isaretleme[0][0], 1.09, 1.09, 0.82, 0.82));
    ASSERT_EQ(k.zebraDesenleri.size(), 1u);
    EXPECT_TRUE(ayniDortgen(k.zebraDesenleri[0], 1, 2, 4, 1));
}

TEST_F(KoordinatAlanTest, ZeroBlocksAreOneBlockAndOrientationZeroIsTwo)
{
    AlanTanim sifir = ikiBlok;
    sifir.e = 0;
    const KoordinatAlan k = yerlesim(sifir);
    EXPECT_TRUE(ayniDortgen(k.ana, 7, 4, 5, 4));
    EXPECT_EQ(k.isaretleme.size(), 3u);

    AlanTanim yonsuz = ikiBlok;
    yonsuz.r = 0;
    const KoordinatAlan a = yerlesim(yonsuz);
    const KoordinatAlan b = yerlesim(ikiBlok);
    EXPECT_EQ(a.ana, b.ana);
    EXPECT_EQ(a.cizgiler, b.cizgiler);
    EXPECT_EQ(a.etiketler, b.etiketler);
    EXPECT_EQ(a.isaretleme, b.isaretleme);
    EXPECT_EQ(a.zebraDesenleri, b.zebraDesenleri);
}

TEST_F(KoordinatAlanTest, AFieldWithoutOptionsHasBubblesWithoutLetters)
{
    const KoordinatAlan k = yerlesim({.m = 4, .h = "", .r = 1});
    EXPECT_TRUE(k.isaretleme.front().empty() || k.isaretleme.front().front().yazi.isEmpty());
    const KoordinatAlan c = yerlesim({.m = 5, .h = "", .f = 2});
    ASSERT_EQ(c.isaretleme.size(), 2u);
    EXPECT_TRUE(c.isaretleme[0].empty());
}
