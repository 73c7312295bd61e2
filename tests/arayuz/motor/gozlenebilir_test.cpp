/*
 * Checks that observables report their value on subscribing, then on each change, until the
 * subscriber's context object is destroyed.
 */
#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <gtest/gtest.h>

TEST(Gozlenebilir, DegisimdeBildirirAyniDegerdeBildirmez)
{
    Gozlenebilir<int> sayi(1);
    QObject baglam;
    std::vector<int> gorulen;
    sayi.bagla(&baglam, [&](int v) { gorulen.push_back(v); });
    sayi.set(2);
    sayi.set(2);
    sayi.set(3);
    EXPECT_EQ(gorulen, (std::vector<int>{1, 2, 3}));
}

TEST(Gozlenebilir, BaglamGidinceDinlemeBiter)
{
    Gozlenebilir<QString> metin;
    int sayac = 0;
    {
        QObject baglam;
        metin.bagla(&baglam, [&](const QString&) { ++sayac; });
        metin.set("a");
    }
    metin.set("b");
    // One call on subscribing and one for "a"; "b" is set after the context is gone.
    EXPECT_EQ(sayac, 2);
}

TEST(GozlenebilirListe, HerIslemBildirir)
{
    GozlenebilirListe<int> liste;
    QObject baglam;
    std::vector<size_t> boylar;
    liste.bagla(&baglam, [&](const std::vector<int>& l) { boylar.push_back(l.size()); });
    liste.ekle(5);
    liste.ekleHepsi({6, 7});
    liste.ekle(0, 4);
    liste.sil(1);
    liste.guncelle(0, 9);
    liste.ata({1});
    liste.temizle();
    // The leading 0 comes from subscribing; guncelle leaves the size at 3 yet still notifies.
    EXPECT_EQ(boylar, (std::vector<size_t>{0, 1, 3, 4, 3, 3, 1, 0}));
}
