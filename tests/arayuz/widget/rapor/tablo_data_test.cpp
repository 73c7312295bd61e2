/*
 * Checks the table value that reports are built from: its title parts, its match against a choice
 * of labels, and the mirroring of its columns for right-to-left languages. Mirroring works in
 * place on rows, summary rows, alignments and highlights, and a second pass brings rows and
 * highlights back. Where a table must stay unchanged, it is compared with a freshly built sample,
 * so a change to the tested table cannot reach the expected values.
 */
#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <gtest/gtest.h>

namespace {
// The outer columns have different alignments, so a reversed order can be told from the original
// one.
TabloData ucSutunlu()
{
    TabloData t;
    t.satirlar = {{"Ad", "Net", "Puan"}, {"Ali", "12", "300"}, {"Ece", "15", "350"}};
    t.ozetSatirlar = {{"Ort", "13.5", "325"}};
    t.hizalamalar = {HizalamaType::sol, HizalamaType::orta, HizalamaType::sag};
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::orta, HizalamaType::sag};
    return t;
}
}

TEST(TabloData, BaslikBosDegerleriAtlar)
{
    struct Durum { TabloData::BaslikListe parcalar; QString beklenen; };
    // A missing value and an empty string are both left out together with their space, so
    // Matematik, empty, Zud gives "Matematik Zud". The labels themselves do not appear in the
    // title.
    const Durum durumlar[] = {
        {{}, ""},
        {{{"ders", std::nullopt}, {"sinif", QString()}}, ""},
        {{{"ders", QString("Matematik")}, {"sinif", QString()}, {"ogrenci", QString("Zud")}}, "Matematik Zud"},
        {{{"ders", std::nullopt}, {"sinif", QString("9/A")}}, "9/A"},
    };
    for (const auto& d : durumlar) {
        TabloData t;
        t.basliklar = d.parcalar;
        EXPECT_EQ(t.getBaslik(), d.beklenen);
    }
}

TEST(TabloData, BaslikEkleEtiketinYeriniKorur)
{
    TabloData t;
    t.baslikEkle("ders", QString("Fen"));
    t.baslikEkle("sinif", QString("9/A"));
    // The label exists already, so its value is replaced at index 0; appending it would give three
    // parts.
    t.baslikEkle("ders", QString("Mat"));
    ASSERT_EQ(t.basliklar.size(), 2);
    EXPECT_EQ(t.getBaslik(), "Mat 9/A");
}

TEST(TabloData, SecimeEslesme)
{
    TabloData t;
    t.basliklar = {{"ders", QString("Mat")}, {"sinif", std::nullopt}};
    struct Durum { QMap<QString, QString> secim; bool beklenen; };
    // A table is ruled out only by a label for which it has a value other than the chosen one. It
    // has no ogrenci label and its sinif has no value, so neither choice excludes it.
    const Durum durumlar[] = {
        {{}, true},
        {{{"ders", "Mat"}}, true},
        {{{"ders", "Fen"}}, false},
        {{{"ogrenci", "Ali"}}, true},
        {{{"sinif", "9/A"}, {"ders", "Mat"}}, true},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(t.isTumuEslesiyor(d.secim), d.beklenen) << d.secim.keys().join(",").toStdString();
}

TEST(TabloData, AynalamaSutunlariVeHizalamalariTersCevirir)
{
    TabloData t = ucSutunlu();
    TabloData::dileGoreDuzenle(true, t);
    EXPECT_EQ(t.satirlar[0], QStringList({"Puan", "Net", "Ad"}));
    EXPECT_EQ(t.satirlar[2], QStringList({"350", "15", "Ece"}));
    EXPECT_EQ(t.ozetSatirlar[0], QStringList({"325", "13.5", "Ort"}));
    // Alignments move with their columns: "Puan" goes from index 2 to 0 and stays right-aligned.
    const QList<HizalamaType> ters{HizalamaType::sag, HizalamaType::orta, HizalamaType::sol};
    EXPECT_EQ(t.hizalamalar, ters);
    EXPECT_EQ(t.ozetHizalamalar, ters);
}

TEST(TabloData, AynalamaGerekmeyenDurumlardaDegismez)
{
    TabloData kapali = ucSutunlu();
    // The table's own switch wins over the true passed to the call.
    kapali.isDileGoreDuzenle = false;
    TabloData::dileGoreDuzenle(true, kapali);
    EXPECT_EQ(kapali.satirlar, ucSutunlu().satirlar);

    TabloData soldanSaga = ucSutunlu();
    TabloData::dileGoreDuzenle(false, soldanSaga);
    EXPECT_EQ(soldanSaga.satirlar, ucSutunlu().satirlar);
    EXPECT_EQ(soldanSaga.hizalamalar, ucSutunlu().hizalamalar);
}

TEST(TabloData, KopyaAynalaninceKaynakDegismez)
{
    QList<TabloData> kaynak{ucSutunlu()};
    kaynak[0].onHucreTiklandi = [](int, int) -> QCoro::Task<void> { co_return; };
    // The copy drops the click action, while the source keeps its own.
    QList<TabloData> kopya = TabloData::getKopya(kaynak);
    ASSERT_EQ(kopya.size(), 1);
    EXPECT_FALSE(kopya[0].onHucreTiklandi);
    EXPECT_TRUE(kaynak[0].onHucreTiklandi);

    TabloData::dileGoreDuzenle(true, kopya[0]);
    EXPECT_EQ(kaynak[0].satirlar, ucSutunlu().satirlar);
    EXPECT_EQ(kaynak[0].hizalamalar, ucSutunlu().hizalamalar);
    TabloData::dileGoreDuzenle(true, kopya[0]);
    EXPECT_EQ(kopya[0].satirlar, ucSutunlu().satirlar);
    EXPECT_TRUE(TabloData::getKopya({}).isEmpty());
}

TEST(TabloData, FarkliUzunluktakiSatirlarKendiIcindeCevrilir)
{
    TabloData t;
    t.satirlar = {{"a", "b", "c"}, {}, {"x", "y"}};
    // Each row turns within its own length: {x, y} becomes {y, x} and is not padded to the three
    // cells of the first row.
    TabloData::dileGoreDuzenle(true, t);
    EXPECT_EQ(t.satirlar[0], QStringList({"c", "b", "a"}));
    EXPECT_TRUE(t.satirlar[1].isEmpty());
    EXPECT_EQ(t.satirlar[2], QStringList({"y", "x"}));
}

// A highlight names a body column (table column - 1); mirrored, it must still mark the same cell.
TEST(TabloData, VurgularHucreleriyleBirlikteTasinir)
{
    TabloData t;
    t.satirlar = {{"Ad", "S1", "S2", "S3"}, {"Ali", "A", "B", "C"}, {"Ece", "D", "E"}};
    // Keys are body rows, so 0 means satirlar[1]. In a row of n cells, body column b moves to n -
    // 3 - b: with n = 4, 0 goes to 1 and 2 to -1; with n = 3, 1 goes to -1.
    t.vurguIndisleri = {{0, {0, 2}}, {1, {1}}};
    TabloData::dileGoreDuzenle(true, t);
    // Row 1 is C B A Ali: "A" (was body 0) is now table column 2 (body 1); "C" is column 0 (body -1).
    EXPECT_EQ(t.vurguIndisleri.value(0), QList<int>({1, -1}));
    // Row 2 is E D Ece: "E" (was body 1) is now column 0.
    EXPECT_EQ(t.vurguIndisleri.value(1), QList<int>({-1}));
    // The -1 has to be kept as a real position, since the way back needs it: 4 - 3 + 1 = 2.
    TabloData::dileGoreDuzenle(true, t);
    EXPECT_EQ(t.vurguIndisleri.value(0), QList<int>({0, 2}));
    EXPECT_EQ(t.vurguIndisleri.value(1), QList<int>({1}));
}

TEST(TabloData, HizalamaYazisi)
{
    EXPECT_EQ(hizalamaTypeYazi(HizalamaType::orta), "HizalamaType.orta");
}
