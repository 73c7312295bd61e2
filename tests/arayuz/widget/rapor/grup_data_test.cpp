#include "arayuz/widget/rapor/grafik/grup_data.h"

#include <gtest/gtest.h>

namespace {
SeriData seri(QList<double> degerler)
{
    return {"s", false, std::move(degerler), RenkGrup::mavi()};
}
}

TEST(GrupData, ToplamVeEnBuyuk)
{
    GrupData g("Net", 1, true, 0);
    EXPECT_EQ(g.getToplam(), 0);
    EXPECT_EQ(g.getMax(), 0);
    g.seriler = {seri({2, 3}), seri({5})};
    EXPECT_EQ(g.getToplam(), 10);
    EXPECT_EQ(g.getMax(), 5);
    GrupData negatif("Net", 1, true, 0);
    negatif.seriler = {seri({-4, -1})};
    EXPECT_EQ(negatif.getMax(), 0);
}

TEST(GrupData, MaxIlkOkumadaSabitlenir)
{
    GrupData g("Net", 0, false, 0, {.altEtiketler = std::nullopt, .maxY = 100.0, .pastaMax = std::nullopt});
    EXPECT_EQ(g.max(), 0);
    g.seriler.append(seri({7}));
    EXPECT_EQ(g.max(), 0);
    EXPECT_EQ(g.getMax(), 7);
    EXPECT_EQ(g.maxY, 100.0);
}

TEST(GrupData, BilinmeyenTurAlanGibiCizilir)
{
    for (int tur : {0, 1, 2, 3, 4})
        EXPECT_EQ(GrupData("", tur, true, 0).cizimTuru(), tur);
    for (int tur : {-1, 5, 7})
        EXPECT_EQ(GrupData("", tur, true, 0).cizimTuru(), 1);
}

TEST(RenkGrup, PaletSirasi)
{
    const auto& liste = RenkGrup::renkGrupListe();
    ASSERT_EQ(liste.size(), 7);
    EXPECT_EQ(liste[0], RenkGrup::kirmizi());
    EXPECT_EQ(liste[6], RenkGrup::mor());
    EXPECT_EQ(liste[9 % 7], RenkGrup::mavi());
    EXPECT_EQ(RenkGrup::yesil().renk1, 0xFF03FC2Cu);
    EXPECT_EQ(GrafikRenkleri::icin(true).arkaplanAlt, 0xFF2C274Cu);
    EXPECT_EQ(GrafikRenkleri::icin(false).yazi, 0xFF2C274Cu);
}
