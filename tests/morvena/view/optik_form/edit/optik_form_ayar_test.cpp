/*
 * Checks the settings of the optical form view through optik_form::Ayar: the defaults of a fresh
 * installation, the parsing and writing of the colour text, the mapping from quality to pixels,
 * and the sharing of values between instances. TestAyarOrtami supplies the settings store
 * underneath, and each test starts with a new one. Values go in through setters or as raw text and
 * come back through getters, and one test also reads the store directly by its numeric keys.
 */
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"

#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class OptikFormAyarTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
    optik_form::Ayar ayar;
    // Writes the raw text under the colour's key and so bypasses setRenk(), which lets a test
    // store malformed values.
    void renkYaz(const QString& metin) { ayar.setAyarString(8, metin); }
};

TEST_F(OptikFormAyarTest, FreshInstallationReadsTheDefaults)
{
    using A = optik_form::Ayar;
    struct Durum {
        const char* ad;
        // Takes getters that return bool as well as those that return integers. A bool arrives as
        // 0 or 1, so one table serves both.
        std::function<int64_t(const A&)> oku;
        int64_t beklenen;
    } const durumlar[] = {
        {"kayitSayisiniGoster", &A::kayitSayisiniGoster, 0},
        {"isKayitSayisiniGoster", &A::isKayitSayisiniGoster, 1},
        {"siralamaType", &A::siralamaType, 0},
        {"siralamaYonType", &A::siralamaYonType, 0},
        {"isArtan", &A::isArtan, 1},
        {"boyutType", &A::boyutType, 0},
        {"formDisBoslukType", &A::formDisBoslukType, 1},
        {"koyulukType", &A::koyulukType, 1},
        {"ogrenciSiralamaType", &A::ogrenciSiralamaType, 1},
        {"uyariGoster", &A::uyariGoster, 0},
        {"isUyariGoster", &A::isUyariGoster, 1},
        {"isPdf", &A::isPdf, 1},
        {"isResim", &A::isResim, 1},
        {"isZip", &A::isZip, 0},
        {"kopyaSayisi", &A::kopyaSayisi, 1},
        {"isTekilResim", &A::isTekilResim, 0},
        {"goruntuKaliteType", &A::goruntuKaliteType, 5},
        {"formBuyutmeKatsayi", &A::formBuyutmeKatsayi, 40},
        {"isBirlestir", &A::isBirlestir, 1},
        {"formKonum", &A::formKonum, 3},
        {"zebraDeseni", &A::zebraDeseni, 1},
        {"isZebraDeseniAktif", &A::isZebraDeseniAktif, 0},
        {"kagitArkasiYerlesimType", &A::kagitArkasiYerlesimType, 0},
        {"isKagitArkasiYerlesimNormal", &A::isKagitArkasiYerlesimNormal, 1},
        {"okumaPerformansi", &A::okumaPerformansi, 0},
        {"isOkumaPerformansiYuksek", &A::isOkumaPerformansiYuksek, 1},
        {"ogrencileriFormaYazarkenGruplandir", &A::ogrencileriFormaYazarkenGruplandir, 1},
        {"isOgrencileriFormaYazarkenGruplandir", &A::isOgrencileriFormaYazarkenGruplandir, 1},
        {"klasorTiklamaType", &A::klasorTiklamaType, 1},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(d.oku(ayar), d.beklenen) << d.ad;
    // With nothing stored the colour is black. This differs from the red that stored but malformed
    // text gives in the next test.
    EXPECT_EQ(ayar.renk(), QColor(0, 0, 0));
    EXPECT_EQ(ayar.ayarGrupId(), 16);
}

TEST_F(OptikFormAyarTest, ColourTextIsReadPartByPart)
{
    // Text that does not split into exactly three parts gives 255, 0, 0 as a whole. With three
    // parts, an unreadable one falls back alone, red to 255 and green or blue to 0, so "x-10-20"
    // gives 255, 10, 20. A part above 255 wraps: 300 - 256 = 44.
    struct Durum {
        const char* metin;
        int r, g, b;
    } const durumlar[] = {
        {"10-20", 255, 0, 0},       {"", 255, 0, 0},          {"1-2-3-4", 255, 0, 0}, {"x-10-20", 255, 10, 20},
        {"10-x-20", 10, 0, 20},     {"300-0-0", 44, 0, 0},    {"10-20-x", 10, 20, 0}, {"7-8-9", 7, 8, 9},
    };
    for (const Durum& d : durumlar) {
        renkYaz(QString::fromUtf8(d.metin));
        const QColor c = ayar.renk();
        EXPECT_EQ(c, QColor(d.r, d.g, d.b)) << d.metin;
        EXPECT_EQ(c.alpha(), 255) << d.metin;
    }
}

TEST_F(OptikFormAyarTest, WrittenColourIsStoredAsTextAndReadBackOpaque)
{
    // The alpha of 100 is dropped on writing, as the text has only three parts, so the colour
    // reads back fully opaque.
    ASSERT_TRUE(ayar.setRenk(QColor(18, 52, 86, 100)));
    EXPECT_EQ(ayar.getAyarString(8, {}), QStringLiteral("18-52-86"));
    EXPECT_EQ(ayar.renk(), QColor(18, 52, 86));
    EXPECT_EQ(ayar.renk().alpha(), 255);
}

TEST_F(OptikFormAyarTest, QualityGivesPixelsPerCell)
{
    // Only 1, 5 and 7 have a value of their own here. The other inputs, including the negative one
    // and the gap at 3, give 30.
    const std::pair<int64_t, int> durumlar[] = {{0, 30}, {1, 20}, {5, 40}, {7, 50}, {8, 30}, {-1, 30}, {3, 30}};
    for (const auto& [kalite, piksel] : durumlar) {
        ayar.setGoruntuKaliteType(kalite);
        EXPECT_EQ(ayar.formBuyutmeKatsayi(), piksel) << kalite;
    }
}

TEST_F(OptikFormAyarTest, AValueWrittenThroughOneInstanceIsReadByAnother)
{
    // Both objects are temporaries, so the value can only travel through the shared store and not
    // through a member.
    optik_form::Ayar().setOkumaPerformansi(1);
    EXPECT_FALSE(optik_form::Ayar().isOkumaPerformansiYuksek());
    ayar.setIsZip(true);
    ayar.setKlasorTiklamaType(0);
    EXPECT_TRUE(optik_form::Ayar().isZip());
    // Reads key 12 of group 16 directly. The fallback passed in is 0, so a result of 1 proves that
    // the value was really stored.
    EXPECT_EQ(GenelAyar::inst().ayarServis().getAyarInt(12, 16, 0), 1);
    EXPECT_EQ(optik_form::Ayar().klasorTiklamaType(), 0);
    // The value must also survive a restart of the settings environment, which shows that it does
    // not live only in memory.
    ortam.yenidenBaslat();
    EXPECT_EQ(optik_form::Ayar().okumaPerformansi(), 1);
}

}
