#include "optik_test_ortak.h"

#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"

TEST(Dortgen, SetDortgenShrinksTheCellOnEverySide)
{
    struct Durum {
        double kucultme;
        double x, y, w, h;
    };
    for (const Durum& d : {Durum{0.09, 3.09, 5.09, 0.82, 0.82}, Durum{0, 3, 5, 1, 1}, Durum{0.5, 3.5, 5.5, 0, 0}}) {
        Dortgen r;
        r.setDortgen(3, 5, 1, 1, d.kucultme);
        EXPECT_TRUE(ayniDortgen(r, d.x, d.y, d.w, d.h)) << "inset " << d.kucultme;
    }
    Dortgen tam;
    tam.setDortgen(3, 5, 1, 1);
    EXPECT_EQ(tam.x, 3.0);
    EXPECT_EQ(tam.y, 5.0);
    EXPECT_EQ(tam.w, 1.0);
    EXPECT_EQ(tam.h, 1.0);
}

TEST(Dortgen, PixelsComeOnlyThroughTheScale)
{
    const QRectF r = Dortgen(2.7, 4.7, 38, 53).getRectReal(50);
    EXPECT_NEAR(r.left(), 135, tolerans);
    EXPECT_NEAR(r.top(), 235, tolerans);
    EXPECT_NEAR(r.right(), 2035, tolerans);
    EXPECT_NEAR(r.bottom(), 2885, tolerans);

    const Dortgen hucre(0, 0, 1, 1);
    // The offsets are added after scaling.
    EXPECT_EQ(hucre.getMerkezReal(50, 4), QPointF(29, 25));
    EXPECT_EQ(hucre.getMerkezReal(40, 0, -3), QPointF(20, 17));
    EXPECT_EQ(hucre.getMerkez(), Nokta(0.5, 0.5));
    EXPECT_DOUBLE_EQ(Dortgen(1, 2, 3, 4).yBitis(), 6);
}

TEST(Dortgen, ABubbleHasRadius041)
{
    Dortgen daire;
    daire.setDortgen(7, 2, 1, 1, FormSabitleri::daireBosluk);
    EXPECT_NEAR(daire.getYaricap(), 0.41, tolerans);
}

TEST(Cizgi, GetCizgiTakesBothXValuesFirst)
{
    const Cizgi c = Cizgi::getCizgi(0, 7, 1, 1);
    EXPECT_EQ(c.p1, Nokta(0, 1));
    EXPECT_EQ(c.p2, Nokta(7, 1));
    EXPECT_FALSE(c.isKesinKoyu);

    Cizgi d;
    d.setP1(2, 3);
    d.setP2(4, 5);
    EXPECT_EQ(d, Cizgi(Nokta(2, 3), Nokta(4, 5)));
}
