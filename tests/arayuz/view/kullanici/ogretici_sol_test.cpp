/*
 * Checks that the left menu's tour builds its target from the help widget and closes the drawer at
 * the end. The caller hands in the widget, the frame and the closing function, and the test
 * follows the frame through its deletion.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

TEST(OgreticiSol, YardimBlogunuHedeflerBitinceCekmeceyiKapatir)
{
    TestAyarOrtami ortam;
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false)));
    OgreticiSol tur;
    EXPECT_EQ(tur.ogreticiAd(), "ogretici_sol");

    QWidget yardim;
    // On the heap and without a parent, because the test deletes it midway to see that the end
    // callback then closes nothing.
    auto* cerceve = new QWidget;
    int kapanan = 0;
    tur.yardimAnahtari = &yardim;
    tur.cerceveAnahtari = cerceve;
    tur.cekmeceyiKapat = [&](QWidget* c) { EXPECT_EQ(c, cerceve); ++kapanan; };

    QCoro::waitFor(tur.initTargets());
    QCoro::waitFor(tur.initTargets()); // rebuilt, not appended
    ASSERT_EQ(tur.hedefler.size(), 1u);
    const OgreticiHedef& h = tur.hedefler[0];
    EXPECT_EQ(h.kimlik, "yardim");
    EXPECT_EQ(h.kontrol.data(), &yardim);
    EXPECT_TRUE(h.altta);
    EXPECT_EQ(h.sekil, OgreticiHedef::Sekil::dikdortgen);
    EXPECT_GT(h.koseYaricapi, 0);
    EXPECT_TRUE(h.metin.startsWith(DilGenel::inst().yardim() + "\n"));
    EXPECT_TRUE(h.metin.endsWith(DilGenel::inst().yardimMenusuOgretici()));

    tur.onBitti()();
    EXPECT_EQ(kapanan, 1);
    // A frame that is gone closes nothing.
    delete cerceve;
    tur.onBitti()();
    EXPECT_EQ(kapanan, 1);
}
