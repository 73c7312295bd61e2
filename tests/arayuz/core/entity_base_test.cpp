#include "arayuz/core/ad_deger.h"
#include "arayuz/core/entity_base.h"
#include "arayuz/core/liste_kiyaslama.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// A stored record compared by id, with one more field to show that only the id counts.
struct Kayit : EntityBase<Kayit> {
    std::string c;
    Kayit(int64_t id, std::string ad) : c(std::move(ad)) { a = id; }
};

std::vector<std::string> adlar(const std::vector<Kayit*>& liste)
{
    std::vector<std::string> sonuc;
    for (const Kayit* k : liste)
        sonuc.push_back(std::to_string(k->a) + k->c);
    return sonuc;
}

using Adlar = std::vector<std::string>;
}

TEST(EntityBase, YeniKayitBostur)
{
    struct Bos : EntityBase<Bos> {};
    Bos k;
    EXPECT_EQ(k.a, 0);
    EXPECT_EQ(k.b, 0);
    EXPECT_FALSE(k.isSecildi);
    EXPECT_FALSE(k.kutuAnahtari.has_value());
}

TEST(ListeKiyaslama, EklenecekSilinecekGuncellenecek)
{
    struct Durum {
        const char* ad;
        std::vector<Kayit> mevcut;
        std::vector<Kayit> yeni;
        Adlar ekle, sil, guncelle;
    };
    const std::vector<Durum> durumlar = {
        {"iki bos liste", {}, {}, {}, {}, {}},
        {"bos mevcut", {}, {{1, "x"}, {2, "y"}}, {"1x", "2y"}, {}, {}},
        {"bos yeni", {{1, "x"}, {2, "y"}}, {}, {}, {"1x", "2y"}, {}},
        // The same id is the same record whatever its other fields say; the new object is returned.
        {"karisik", {{1, "eski"}, {2, "silinen"}}, {{3, "eklenen"}, {1, "yeni"}}, {"3eklenen"}, {"2silinen"}, {"1yeni"}},
        // Only the first of two matching new items updates; the second has a match and goes nowhere.
        {"iki yeni bir mevcut", {{1, "m"}}, {{1, "ilk"}, {1, "ikinci"}}, {}, {}, {"1ilk"}},
        // One new item matched by two existing ones is listed for each of them.
        {"iki mevcut bir yeni", {{1, "m1"}, {1, "m2"}}, {{1, "n"}}, {}, {}, {"1n", "1n"}},
    };
    for (auto d : durumlar) {
        ListeKiyaslama<Kayit> k(d.mevcut, d.yeni);
        EXPECT_EQ(adlar(k.eklenecekler), d.ekle) << d.ad;
        EXPECT_EQ(adlar(k.silinecekler), d.sil) << d.ad;
        EXPECT_EQ(adlar(k.guncellenecekler), d.guncelle) << d.ad;
    }
}

TEST(ListeKiyaslama, AlternatifTestIdGibiEsler)
{
    std::vector<std::unique_ptr<Kayit>> mevcut;
    mevcut.push_back(std::make_unique<Kayit>(1, "Ali"));
    mevcut.push_back(std::make_unique<Kayit>(2, "Ayse"));
    std::vector<std::unique_ptr<Kayit>> yeni;
    yeni.push_back(std::make_unique<Kayit>(0, "Ali"));
    ListeKiyaslama<Kayit> k(mevcut, yeni, [](const Kayit& x, const Kayit& y) { return x.c == y.c; });
    EXPECT_EQ(adlar(k.guncellenecekler), Adlar{"0Ali"});
    EXPECT_EQ(adlar(k.silinecekler), Adlar{"2Ayse"});
    EXPECT_TRUE(k.eklenecekler.empty());
    // The lists hold the caller's objects, not copies.
    EXPECT_EQ(k.guncellenecekler[0], yeni[0].get());
}

TEST(AdDeger, DegerdenIlkEslesen)
{
    std::vector<AdDeger> liste{AdDeger("bir", 1), AdDeger("iki", qint64(2)), AdDeger("yine iki", 2),
                               AdDeger("metin", QString("3"))};
    ASSERT_NE(AdDeger::getFromDeger(liste, 2), nullptr);
    EXPECT_EQ(AdDeger::getFromDeger(liste, 2)->ad, "iki");
    EXPECT_EQ(AdDeger::getFromDeger(liste, 3), nullptr);
    EXPECT_EQ(AdDeger::getFromDeger(liste, 9), nullptr);
    EXPECT_EQ(AdDeger::getFromDeger(std::vector<AdDeger>{}, 1), nullptr);
}
