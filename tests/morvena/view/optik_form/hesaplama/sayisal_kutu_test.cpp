/*
 * Checks the geometry of numeric answer boxes and of the field assembled from them, in grid units.
 * The box tests build a SayisalKutu through the local helpers and compare its bubbles, writing
 * cells, lines, labels and bands with worked coordinates in two layouts, digits down and digits
 * across. Further tests turn an answer text into bubbles, and the field tests go through
 * FormSabitleri::getKoordinatAlan, using a single box as the reference for the whole grid.
 */
#include "optik_test_ortak.h"

#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_alan.h"
#include "morvena/view/optik_form/hesaplama/kutu_turleri/sayisal_kutu.h"

#include "destek/test_ayar_ortami.h"

namespace {

// Each character's index equals its digit, so the tests can use one loop variable as option index,
// bubble text and coordinate.
const QString rakam = QStringLiteral("0123456789");

OptikFormAlanEntity sayisalAlan(int64_t r, bool bosluk = false, int64_t n = 1, int64_t satir = 1, int64_t sutun = 3)
{
    // Designated initializers must follow the declaration order of the entity's members; members
    // may be skipped but not swapped.
    return alanYap({.m = 5, .h = rakam, .e = satir, .f = sutun, .r = r, .bosluk = bosluk, .n = n, .sayisal = true, .t = 3});
}

// Runs init() before handing the box out, so the tests can hold it as const and read its geometry
// at once.
SayisalKutu kutu(const OptikFormAlanEntity& alan, int64_t satir = 0, int64_t sutun = 0)
{
    SayisalKutu k(alan, satir, sutun);
    k.init();
    return k;
}

}

TEST(SayisalKutu, DigitsDownTheBox)
{
    const SayisalKutu k = kutu(sayisalAlan(2));
    // One writing column plus ten options makes 11 wide; the number row plus three digit rows
    // makes 4 high.
    EXPECT_EQ(k.genislik(), 11);
    EXPECT_EQ(k.yukseklik(), 4);
    // The label row sits above the box.
    EXPECT_EQ(k.x(), 0);
    EXPECT_EQ(k.y(), 1);
    ASSERT_EQ(k.isaretleme.size(), 30u);
    for (int s = 0; s < 10; ++s) {
        // A bubble is inset 0.09 on each side of its unit cell, leaving 1 - 2 * 0.09 = 0.82.
        EXPECT_TRUE(ayniDortgen(k.isaretleme[s], 1 + s + 0.09, 2.09, 0.82, 0.82)) << "option " << s;
        EXPECT_EQ(k.isaretleme[s].yazi, QString::number(s));
    }
    // Bubbles are stored digit by digit, so index 29 is 2 * 10 + 9: option 9 of the last digit, in
    // row 1 + 1 + 2 = 4.
    EXPECT_TRUE(ayniDortgen(k.isaretleme[29], 10.09, 4.09, 0.82, 0.82));

    const auto yazi = k.getTextKutucuklari();
    ASSERT_EQ(yazi.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ayniDortgen(yazi[i], 0, 1 + i + 1, 1, 1)) << "digit " << i;

    // Frame, the writing-cell separator, then every row boundary.
    ASSERT_EQ(k.cizgiler.size(), 8u);
    EXPECT_TRUE(ayniCizgi(k.cizgiler[0], 0, 1, 0, 5));
    EXPECT_TRUE(ayniCizgi(k.cizgiler[1], 11, 1, 11, 5));
    EXPECT_TRUE(ayniCizgi(k.cizgiler[2], 1, 2, 1, 5));
    for (int i = 0; i <= 4; ++i)
        EXPECT_TRUE(ayniCizgi(k.cizgiler[3 + i], 0, 1 + i, 11, 1 + i)) << "row " << i;
    // Only the two side lines, which come first, are forced dark; the separator and row lines are
    // not.
    for (size_t i = 0; i < k.cizgiler.size(); ++i)
        EXPECT_EQ(k.cizgiler[i].isKesinKoyu, i < 2) << "line " << i;

    ASSERT_EQ(k.etiketler.size(), 1u);
    EXPECT_TRUE(ayniDortgen(k.etiketler[0], 0, 1, 11, 1));
    EXPECT_EQ(k.etiketler[0].yazi, QStringLiteral("1"));
    EXPECT_TRUE(k.etiketler[0].isKalin);
}

TEST(SayisalKutu, DigitsAcrossTheBox)
{
    const SayisalKutu k = kutu(sayisalAlan(1, false, 1, 1, 1));
    // Here the digits are the columns: 3 wide, and a number row, a writing row and ten option rows
    // make 12 high.
    EXPECT_EQ(k.genislik(), 3);
    EXPECT_EQ(k.yukseklik(), 12);
    // Digit 1, options 0 ... 9 in the rows 2 ... 11 of the box.
    for (int s = 0; s < 10; ++s)
        EXPECT_TRUE(ayniDortgen(k.isaretleme[10 + s], 1.09, 1 + 2 + s + 0.09, 0.82, 0.82)) << "option " << s;

    const auto yazi = k.getTextKutucuklari();
    ASSERT_EQ(yazi.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ayniDortgen(yazi[i], i, 2, 1, 1)) << "digit " << i;

    // The position in the expected table matters too, since lines are compared index by index:
    // column separators first, then the sides, then the horizontals.
    struct Cizgi_ {
        double x1, y1, x2, y2;
        bool koyu;
    };
    // Relative to the box at (0, 1): separators, frame and the rows under the number and the
    // writing cells.
    const Cizgi_ beklenen[] = {{1, 1, 1, 12, false}, {2, 1, 2, 12, false}, {0, 0, 0, 12, true},  {3, 0, 3, 12, true},
                               {0, 0, 3, 0, true},   {0, 1, 3, 1, false},  {0, 2, 3, 2, false}, {0, 12, 3, 12, true}};
    ASSERT_EQ(k.cizgiler.size(), std::size(beklenen));
    for (size_t i = 0; i < std::size(beklenen); ++i) {
        const auto& b = beklenen[i];
        EXPECT_TRUE(ayniCizgi(k.cizgiler[i], b.x1, 1 + b.y1, b.x2, 1 + b.y2)) << "line " << i;
        EXPECT_EQ(k.cizgiler[i].isKesinKoyu, b.koyu) << "line " << i;
    }
    // Bands down the columns of the question's parity, under the writing cells.
    // Question 1: only the middle column has its parity.
    ASSERT_EQ(k.zebraDesenleri.size(), 1u);
    // The band starts below the number and writing rows, at 1 + 2 = 3, and covers the ten option
    // rows.
    EXPECT_TRUE(ayniDortgen(k.zebraDesenleri[0], 1, 3, 1, 10));
}

TEST(SayisalKutu, PlaceAndBandsOfABoxInTheGrid)
{
    struct Durum {
        int64_t n;
        int64_t soruNo;
        std::vector<int> bantSatirlari;
    };
    // Box (1, 2) in a three-column grid has index 1 * 3 + 2 = 5, which is added to the starting
    // number: 6 or 5. Bands fall on rows whose index, counted from the number row as 0, shares the
    // question's parity.
    for (const Durum& d : {Durum{1, 6, {0, 2}}, Durum{0, 5, {1, 3}}}) {
        const SayisalKutu k = kutu(sayisalAlan(2, true, d.n, 2, 3), 1, 2);
        // Gaps add one unit between boxes: x is 2 * (11 + 1) = 24, and y is the label row plus 4 +
        // 1, so 6.
        EXPECT_EQ(k.x(), 24);
        EXPECT_EQ(k.y(), 6);
        EXPECT_EQ(k.soruNo(), d.soruNo);
        ASSERT_EQ(k.zebraDesenleri.size(), d.bantSatirlari.size()) << "question " << d.soruNo;
        for (size_t i = 0; i < d.bantSatirlari.size(); ++i)
            EXPECT_TRUE(ayniDortgen(k.zebraDesenleri[i], 25, 6 + d.bantSatirlari[i], 10, 1)) << "question " << d.soruNo;
    }
}

TEST(SayisalKutu, BubblesOfAnAnswerText)
{
    struct Durum {
        const char* cevap;
        std::vector<std::pair<int, int>> isaretler;  // option, digit
    };
    const SayisalKutu k = kutu(sayisalAlan(2));
    // A character's position in the text picks the digit, and one that is no option leaves its
    // digit blank without shifting the rest: in "4x7" the 7 stays at digit 2. Characters beyond
    // the third digit are dropped.
    const Durum durumlar[] = {
        {"47", {{4, 0}, {7, 1}}},
        {"4x7", {{4, 0}, {7, 2}}},
        {"12345", {{1, 0}, {2, 1}, {3, 2}}},
        {"", {}},
        {"xyz", {}},
    };
    for (const Durum& d : durumlar) {
        const auto l = k.getIsaretlemeKutucuklari(QString::fromUtf8(d.cevap));
        ASSERT_EQ(l.size(), d.isaretler.size()) << d.cevap;
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_EQ(l[i], k.getDortgen(d.isaretler[i].first, d.isaretler[i].second)) << d.cevap;
    }
    // Signs are options like the digits; the first of a repeated character counts.
    const SayisalKutu isaretli = kutu(alanYap({.m = 5, .h = "-,0123456789-", .f = 1, .sayisal = true, .t = 2}));
    const auto l = isaretli.getIsaretlemeKutucuklari(QStringLiteral("-5"));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], isaretli.getDortgen(0, 0));
    EXPECT_EQ(l[1].yazi, QStringLiteral("5"));
}

TEST(SayisalAlan, BoxesAreAssembledRowByRow)
{
    TestAyarOrtami ayar;
    const OptikFormAlanEntity alan = sayisalAlan(2, true, 1, 2, 3);
    const KoordinatAlan k = FormSabitleri::getKoordinatAlan(nullptr, alan);
    EXPECT_TRUE(ayniDortgen(k.ana, 0, 0, 35, 10));
    ASSERT_EQ(k.isaretleme.size(), 6u);
    // Item 4 is question 5: the box at row 1, column 1.
    EXPECT_EQ(k.isaretleme[4], kutu(alan, 1, 1).isaretleme);
    // Six question numbers, then the field label.
    ASSERT_EQ(k.etiketler.size(), 7u);
    EXPECT_EQ(k.etiketler[4].yazi, QStringLiteral("5"));
    EXPECT_TRUE(ayniDortgen(k.etiketler[6], 0, 0, 35, 1));
    EXPECT_EQ(k.etiketler[6].yazi, alan.k);
    // Each of the six boxes brings eight lines, and the label's frame adds four at the end, its
    // bottom edge last.
    EXPECT_EQ(k.cizgiler.size(), 6u * 8u + 4u);
    EXPECT_TRUE(ayniCizgi(k.cizgiler.back(), 0, 1, 35, 1));
}

TEST(SayisalAlan, ZeroRowsOrColumnsLeaveOnlyTheLabel)
{
    TestAyarOrtami ayar;
    // The first pair is typed in full because the list's element type is deduced from it; the bare
    // {2, 0} then converts.
    for (const auto& [satir, sutun] : {std::pair<int64_t, int64_t>{0, 3}, {2, 0}}) {
        const KoordinatAlan k = FormSabitleri::getKoordinatAlan(nullptr, sayisalAlan(2, true, 1, satir, sutun));
        EXPECT_TRUE(k.isaretleme.empty());
        EXPECT_TRUE(k.zebraDesenleri.empty());
        ASSERT_EQ(k.etiketler.size(), 1u);
        // The width comes from the result itself, so the label must span the area whatever width
        // an empty grid yields.
        const double W = k.ana.w;
        EXPECT_TRUE(ayniDortgen(k.etiketler[0], 0, 0, W, 1));
        ASSERT_EQ(k.cizgiler.size(), 4u);
        EXPECT_TRUE(ayniCizgi(k.cizgiler[0], 0, 0, 0, 1));
        EXPECT_TRUE(ayniCizgi(k.cizgiler[1], W, 0, W, 1));
        EXPECT_TRUE(ayniCizgi(k.cizgiler[2], 0, 0, W, 0));
        EXPECT_TRUE(ayniCizgi(k.cizgiler[3], 0, 1, W, 1));
    }
    // With the label hidden as well, neither its text nor its four frame lines remain.
    auto gizli = sayisalAlan(2, true, 1, 0, 3);
    gizli.isEtiketGizle(true);
    const KoordinatAlan bos = FormSabitleri::getKoordinatAlan(nullptr, gizli);
    EXPECT_TRUE(bos.etiketler.empty());
    EXPECT_TRUE(bos.cizgiler.empty());
}
