/*
 * Pins down the numbers behind the form layout, counted in grid cells: the marking area of each
 * paper, the size of a field or block, the paper chosen for a quick form and the fields placed on
 * it. Most tests are tables of input and expected values, with a text that names the failing row.
 * The later ones rest on the earlier: field sizes and marking areas decide the paper, and both
 * decide where the quick layout puts its fields. The last test feeds such a layout to
 * KoordinatForm to see that it fits.
 */
#include "optik_test_ortak.h"

#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"

#include "destek/test_ayar_ortami.h"

TEST(FormSabitleri, MarkingAreaOfEveryPaperInBothOrientations)
{
    struct Durum {
        int64_t kagit;
        int64_t dikeyW, dikeyH, yatayW, yatayH;
    };
    // Landscape is not portrait with the sides swapped: paper 4 has 38 x 53 cells upright but 55 x
    // 36 lying, so both pairs are listed.
    const Durum durumlar[] = {
        {1, 12, 16, 18, 10}, {2, 17, 24, 26, 15}, {3, 26, 36, 38, 24}, {4, 38, 53, 55, 36}, {6, 55, 76, 78, 53},
        // Every other paper type takes the A4 sides.
        {0, 38, 53, 55, 36}, {5, 38, 53, 55, 36}, {7, 38, 53, 55, 36}, {-1, 38, 53, 55, 36},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(FormSabitleri::getIsaretlemeAlaniGenislik(d.kagit, 2), d.dikeyW) << "paper " << d.kagit;
        EXPECT_EQ(FormSabitleri::getIsaretlemeAlaniYukseklik(d.kagit, 2), d.dikeyH) << "paper " << d.kagit;
        // Any orientation but 2 is landscape.
        for (int64_t yon : {1, 0, 3}) {
            EXPECT_EQ(FormSabitleri::getIsaretlemeAlaniGenislik(d.kagit, yon), d.yatayW) << "paper " << d.kagit;
            EXPECT_EQ(FormSabitleri::getIsaretlemeAlaniYukseklik(d.kagit, yon), d.yatayH) << "paper " << d.kagit;
        }
    }
}

TEST(FormSabitleri, LargeSetOnlyForA5AndA4)
{
    TestAyarOrtami ayar;
    katalogYukle();
    for (int64_t kagit : {1, 2, 3, 4, 6, 0}) {
        OptikFormEntity f;
        f.d = kagit;
        const auto k = KoordinatForm::getInstance(f);
        // Paper 6 has the largest area and still takes the small set. So does the unknown paper 0,
        // although its marking area is that of A4.
        const bool buyuk = kagit == 3 || kagit == 4;
        EXPECT_DOUBLE_EQ(k->sabitler.disDikDortgenKalinlik, buyuk ? 0.4 : 0.2) << "paper " << kagit;
        EXPECT_DOUBLE_EQ(k->sabitler.sembolGenislik, buyuk ? 1.0 : 0.75) << "paper " << kagit;
        EXPECT_DOUBLE_EQ(k->sabitler.bosluk, 0.5);
        EXPECT_DOUBLE_EQ(k->sabitler.daireDisBosluk, 0.09);
    }
}

TEST(FormSabitleri, FieldSizes)
{
    const QString rakam = QStringLiteral("0123456789");
    struct Durum {
        const char* ad;
        AlanTanim alan;
        int64_t w, h;
    };
    // Across, a block is the options plus one column for the question number: ABCDE gives 6, three
    // blocks 18, and two gaps make 20; 14 questions and the label row make 15. Down, each block
    // has its own label: 5 + 2 = 7 rows, so two blocks and a gap make 15. With 0 blocks one is
    // still counted. A numeric box across is 11 wide, so three and two gaps make 35; with three
    // digits it is 4 high, so two, a gap and the label make 10.
    const Durum durumlar[] = {
        {"booklet across", {.m = 4, .h = "ABCD", .r = 2}, 4, 2},
        {"booklet down", {.m = 4, .h = "ABCD", .r = 1}, 1, 5},
        {"booklet, label hidden", {.m = 4, .h = "ABCD", .r = 2, .etiketGizle = true}, 4, 1},
        {"number of 4 digits", {.m = 2, .h = rakam, .f = 4, .r = 1}, 4, 12},
        {"name across", {.m = 1, .h = "ABC", .f = 20, .r = 2}, 4, 21},
        {"answers, gap", {.m = 5, .h = "ABCDE", .e = 3, .f = 14, .r = 2, .bosluk = true}, 20, 15},
        {"answers, no gap", {.m = 5, .h = "ABCDE", .e = 3, .f = 14, .r = 2}, 18, 15},
        {"answers down, gap", {.m = 5, .h = "ABCDE", .e = 2, .f = 10, .r = 1, .bosluk = true}, 10, 15},
        {"answers, 0 blocks", {.m = 5, .h = "ABCD", .e = 0, .f = 3, .r = 2, .bosluk = true}, 5, 4},
        // Only answer fields count blocks.
        {"number with 3 blocks", {.m = 2, .h = rakam, .e = 3, .f = 4, .r = 1}, 4, 12},
        // An orientation other than 1 is laid out as 2 by every rule.
        {"answers, orientation 0", {.m = 5, .h = "ABCDE", .e = 3, .f = 14, .r = 0, .bosluk = true}, 20, 15},
        {"numeric 2 x 3", {.m = 5, .h = rakam, .e = 2, .f = 3, .r = 2, .bosluk = true, .sayisal = true, .t = 3}, 35, 10},
        {"numeric down", {.m = 5, .h = rakam, .e = 2, .f = 3, .r = 1, .sayisal = true, .t = 3}, 9, 25},
        {"numeric, digits empty", {.m = 5, .h = rakam, .e = 1, .f = 1, .r = 2, .sayisal = true, .t = std::nullopt}, 11, 3},
        // A grid without boxes has no gaps: only the label row is left.
        {"numeric, 0 rows", {.m = 5, .h = rakam, .e = 0, .f = 3, .r = 2, .bosluk = true, .sayisal = true, .t = 3}, 35, 1},
        {"numeric, 0 columns", {.m = 5, .h = rakam, .e = 2, .f = 0, .r = 2, .bosluk = true, .sayisal = true, .t = 3}, 0, 10},
    };
    for (const Durum& d : durumlar) {
        const OptikFormAlanEntity a = alanYap(d.alan);
        EXPECT_EQ(FormSabitleri::getAlanGenislik(a), d.w) << d.ad;
        EXPECT_EQ(FormSabitleri::getAlanYukseklik(a), d.h) << d.ad;
    }
}

TEST(FormSabitleri, BlockSizes)
{
    // The size of a single block, so the three blocks of these fields do not count. Across it is 5
    // + 1 wide and 14 + 1 high; down with the label hidden the 14 questions become the width and 6
    // rows remain.
    const OptikFormAlanEntity across = alanYap({.m = 5, .h = "ABCDE", .e = 3, .f = 14, .r = 2});
    EXPECT_EQ(FormSabitleri::getBlokGenislik(across), 6);
    EXPECT_EQ(FormSabitleri::getBlokYukseklik(across), 15);
    const OptikFormAlanEntity down = alanYap({.m = 5, .h = "ABCDE", .e = 3, .f = 14, .r = 1, .etiketGizle = true});
    EXPECT_EQ(FormSabitleri::getBlokGenislik(down), 14);
    EXPECT_EQ(FormSabitleri::getBlokYukseklik(down), 6);
    // A booklet field has no question numbers: two options and the label make 3 rows.
    const OptikFormAlanEntity kitapcik = alanYap({.m = 4, .h = "AB", .r = 1});
    EXPECT_EQ(FormSabitleri::getBlokGenislik(kitapcik), 1);
    EXPECT_EQ(FormSabitleri::getBlokYukseklik(kitapcik), 3);
}

TEST(FormSabitleri, PaperForAQuickForm)
{
    struct Durum {
        int64_t solW, solH;
        const char* secenekler;
        int64_t soru;
        int64_t kagit;
    };
    // Landscape A7 has 18 x 10 cells. Beside a left column of 4 there is room for two blocks of 6,
    // with nine questions under the label row, so 18 questions fit and 19 need paper 2. On A4
    // eight blocks of 35 give 280. The result 0 means that no paper was found.
    const Durum durumlar[] = {
        {5, 14, "ABCDE", 40, 2},   // A7 is too low for the left column
        {4, 12, "ABCDE", 40, 2},
        {4, 10, "ABCDE", 18, 1},   // A7: 2 blocks of 9
        {4, 10, "ABCDE", 19, 2},
        {5, 14, "ABCDE", 280, 4},  // A4: 8 blocks of 35
        {5, 14, "ABCDE", 281, 0},  // A3 is never chosen
        {5, 14, "ABCDE", 1000, 0},
        {5, 40, "ABCDE", 1, 0},    // no landscape area is that high
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(FormSabitleri::getKagitTypeFromSoruSayisi(d.solW, d.solH, QString::fromUtf8(d.secenekler), d.soru),
                  d.kagit)
            << d.soru << " questions, left column " << d.solW << " x " << d.solH;
}

namespace {

// A form that already has fields, with another paper and orientation. It holds a second answers
// field (14) and a name field (15), which the quick layout must drop, while the first field of a
// kind keeps its id.
OptikFormEntity eskiForm()
{
    OptikFormEntity f;
    f.a = 900;
    f.d = 6;
    f.e = 2;
    auto eski = [](int64_t id, int64_t tur) {
        auto a = alanYap({.m = tur, .h = "AB"});
        a.a = id;
        return a;
    };
    f.alanlar = {eski(11, 4), eski(12, 2), eski(13, 5), eski(14, 5), eski(15, 1)};
    return f;
}

}

TEST(FormSabitleri, QuickLayout)
{
    TestAyarOrtami ayar;
    katalogYukle();
    const QString rakam = QStringLiteral("0123456789");
    // One expected field, with members named as in the entity: o and p are column and row, e and f
    // blocks and questions or digits.
    struct Alan {
        int64_t id, m, o, p, r, e, f;
        QString h, k;
    };
    struct Durum {
        const char* ad;
        std::optional<QString> kitapcik;
        int64_t soru;
        int64_t kagit;
        std::vector<Alan> alanlar;
    };
    // On paper 2 (26 x 15 cells) 40 questions take three blocks of 14. These are 18 wide and stand
    // at the right edge, hence column 26 - 18 = 8. The booklet is 2 rows high, so the number field
    // starts at row 3 after a free row, or at row 0 without a booklet. For 1000 questions eight
    // blocks are 48 wide, which gives column 55 - 48 = 7.
    const std::vector<Durum> durumlar = {
        {"40 questions with booklet",
         QStringLiteral("ABCD"),
         40,
         2,
         {{11, 4, 0, 0, 2, 1, 1, "ABCD", "kitapçık türü"},
          {12, 2, 0, 3, 1, 1, 4, rakam, "öğrenci numara"},
          {13, 5, 8, 0, 2, 3, 14, "ABCDE", "cevaplar"}}},
        {"40 questions without booklet",
         std::nullopt,
         40,
         2,
         {{12, 2, 0, 0, 1, 1, 4, rakam, "öğrenci numara"}, {13, 5, 8, 0, 2, 3, 14, "ABCDE", "cevaplar"}}},
        // No paper holds them: paper 0 with the A4 sides.
        {"1000 questions",
         QStringLiteral("ABCD"),
         1000,
         0,
         {{11, 4, 0, 0, 2, 1, 1, "ABCD", "kitapçık türü"},
          {12, 2, 0, 3, 1, 1, 4, rakam, "öğrenci numara"},
          {13, 5, 7, 0, 2, 8, 35, "ABCDE", "cevaplar"}}},
    };
    for (const Durum& d : durumlar) {
        // Built anew for each row, because the layout rewrites the form in place.
        OptikFormEntity form = eskiForm();
        FormSabitleri::setOptikFormAlanlari(QStringLiteral("ABCDE"), form, d.kitapcik, rakam, 4, d.soru);
        EXPECT_EQ(form.d, d.kagit) << d.ad;
        // The old form was upright (2); the quick layout turns it to landscape.
        EXPECT_EQ(form.e, 1) << d.ad;
        // Stops here on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(form.alanlar.size(), d.alanlar.size()) << d.ad;
        for (size_t i = 0; i < d.alanlar.size(); ++i) {
            const OptikFormAlanEntity& a = form.alanlar[i];
            const Alan& b = d.alanlar[i];
            EXPECT_EQ(a.a, b.id) << d.ad << " field " << i;
            // Each field is tied to its form by the form's id.
            EXPECT_EQ(a.c, 900) << d.ad << " field " << i;
            EXPECT_EQ(a.m, b.m) << d.ad << " field " << i;
            EXPECT_EQ(a.o, b.o) << d.ad << " field " << i;
            EXPECT_EQ(a.p, b.p) << d.ad << " field " << i;
            EXPECT_EQ(a.r, b.r) << d.ad << " field " << i;
            EXPECT_EQ(a.e, b.e) << d.ad << " field " << i;
            EXPECT_EQ(a.f, b.f) << d.ad << " field " << i;
            EXPECT_EQ(a.h, b.h) << d.ad << " field " << i;
            EXPECT_EQ(a.k, b.k) << d.ad << " field " << i;
            EXPECT_EQ(a.n, 1) << d.ad << " field " << i;
            // Gaps stay off, which is why three blocks are 18 and not 20 columns wide.
            EXPECT_FALSE(a.isBloklarArasinaBoslukBirak()) << d.ad << " field " << i;
            EXPECT_FALSE(a.isEtiketGizle()) << d.ad << " field " << i;
            EXPECT_NE(a.s, 1) << d.ad << " field " << i;
        }
    }
}

TEST(FormSabitleri, QuickLayoutFitsItsMarkingArea)
{
    TestAyarOrtami ayar;
    katalogYukle();
    OptikFormEntity form;
    // Starts from a form without fields, so there are no old ids to take over.
    FormSabitleri::setOptikFormAlanlari(QStringLiteral("ABCDE"), form, QStringLiteral("ABCD"),
                                        QStringLiteral("0123456789"), 4, 40);
    const auto k = KoordinatForm::getInstance(form);
    ASSERT_EQ(k->alanlar.size(), 3u);
    // The answers are the third field and end exactly at the right edge of the area: 8 + 18 = 26
    // columns, here in drawing units. The two checks below add that no field sticks out and none
    // overlap.
    EXPECT_DOUBLE_EQ(k->alanlar[2].ana.x + k->alanlar[2].ana.w, k->isaretleme.w);
    EXPECT_FALSE(k->getSigmayanAlan());
    EXPECT_FALSE(k->getUstUsteGelenAlanlar());
}
