#include "optik_test_ortak.h"

#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"

#include "destek/bildirim_kaydi.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <map>

#include <qcoro/qcorotask.h>

namespace {

OptikFormEntity formYap(int64_t kagit, int64_t yon)
{
    OptikFormEntity f;
    f.d = kagit;
    f.e = yon;
    return f;
}

struct Beklenen {
    double x, y, w, h;
};

class KoordinatFormTest : public ::testing::Test {
protected:
    void SetUp() override { katalogYukle(); }

    TestAyarOrtami ayar;
    BildirimKaydi bildirimler;
};

}

TEST_F(KoordinatFormTest, SheetRectanglesOfTheFourReferenceForms)
{
    struct Durum {
        const char* ad;
        int64_t kagit, yon;
        std::vector<std::pair<const char*, Beklenen>> dortgenler;
    };
    const double R = 116.0 / 3;  // 38.667
    const std::vector<Durum> durumlar = {
        {"A4 portrait",
         4,
         2,
         {{"form", {0, 0, 43.4, 60.4}},
          {"dis", {0.5, 0.5, 42.4, 59.4}},
          {"ic", {0.9, 0.9, 41.6, 58.6}},
          {"sembolS1", {1.2, 1.2, 1, 1}},
          {"sembolS2", {41.2, 1.2, 1, 1}},
          {"sembolS3", {41.2, 58.2, 1, 1}},
          {"sembolS4", {1.2, 58.2, 1, 1}},
          {"sembolO1", {1.2, R, 1, 1}},
          {"sembolO2", {41.2, R, 1, 1}},
          {"sembolCerceve", {1.7, 1.7, 40, 57}},
          {"bilgi", {2.7, 2.7, 38, 1.5}},
          {"isaretleme", {2.7, 4.7, 38, 53}}}},
        {"A4 landscape",
         4,
         1,
         {{"form", {0, 0, 60.4, 43.4}},
          {"sembolO1", {R, 1.2, 1, 1}},
          {"sembolO2", {R, 41.2, 1, 1}},
          {"isaretleme", {2.7, 4.7, 55, 36}}}},
        {"A7 portrait",
         1,
         2,
         {{"form", {0, 0, 16.5, 22.5}}, {"sembolS1", {1.0, 1.0, 0.75, 0.75}}, {"isaretleme", {2.25, 4.25, 12, 16}}}},
        {"A3 landscape", 6, 1, {{"form", {0, 0, 82.5, 59.5}}, {"isaretleme", {2.25, 4.25, 78, 53}}}},
    };
    for (const Durum& d : durumlar) {
        const auto k = KoordinatForm::getInstance(formYap(d.kagit, d.yon));
        const std::map<std::string, const Dortgen*> adlar = {
            {"form", &k->form},         {"dis", &k->dis},           {"ic", &k->ic},
            {"sembolS1", &k->sembolS1}, {"sembolS2", &k->sembolS2}, {"sembolS3", &k->sembolS3},
            {"sembolS4", &k->sembolS4}, {"sembolO1", &k->sembolO1}, {"sembolO2", &k->sembolO2},
            {"sembolCerceve", &k->sembolCerceve}, {"bilgi", &k->bilgi}, {"isaretleme", &k->isaretleme}};
        for (const auto& [ad, b] : d.dortgenler)
            EXPECT_TRUE(ayniDortgen(*adlar.at(ad), b.x, b.y, b.w, b.h)) << d.ad << " " << ad;
    }
    EXPECT_TRUE(bildirimler.gosterilenler().isEmpty());
}

TEST_F(KoordinatFormTest, MarksAreListedInReadingOrder)
{
    const auto k = KoordinatForm::getInstance(formYap(4, 2));
    const auto s = k->semboller();
    EXPECT_EQ(s[0], k->sembolS1);
    EXPECT_EQ(s[1], k->sembolS4);
    EXPECT_EQ(s[2], k->sembolS2);
    EXPECT_EQ(s[3], k->sembolS3);
    EXPECT_EQ(s[4], k->sembolO1);
    EXPECT_EQ(s[5], k->sembolO2);
}

TEST_F(KoordinatFormTest, MarginTypeMovesTheSheetRectanglesAndGrowsTheSheet)
{
    for (int64_t yon : {1, 2}) {
        const auto a = KoordinatForm::getInstance(formYap(4, yon));
        const auto b = KoordinatForm::getInstance(formYap(4, yon), 50, 1);
        EXPECT_NEAR(b->form.w, a->form.w + 1, tolerans);
        EXPECT_NEAR(b->form.h, a->form.h + 1, tolerans);
        for (auto uye : {&KoordinatForm::dis, &KoordinatForm::ic, &KoordinatForm::sembolS1, &KoordinatForm::sembolS2,
                         &KoordinatForm::sembolS3, &KoordinatForm::sembolS4, &KoordinatForm::sembolCerceve,
                         &KoordinatForm::bilgi, &KoordinatForm::isaretleme}) {
            const Dortgen& x = (*a).*uye;
            const Dortgen& y = (*b).*uye;
            EXPECT_TRUE(ayniDortgen(y, x.x + 0.5, x.y + 0.5, x.w, x.h)) << "orientation " << yon;
        }
        // The middle marks move across their edge; along it they stay two thirds of the frame's
        // inner length from the sheet's origin.
        for (auto uye : {&KoordinatForm::sembolO1, &KoordinatForm::sembolO2}) {
            const Dortgen& x = (*a).*uye;
            const Dortgen& y = (*b).*uye;
            if (yon == 2)
                EXPECT_TRUE(ayniDortgen(y, x.x + 0.5, x.y, x.w, x.h));
            else
                EXPECT_TRUE(ayniDortgen(y, x.x, x.y + 0.5, x.w, x.h));
        }
        EXPECT_EQ(b->marginType, 1);
    }
}

TEST_F(KoordinatFormTest, NoFormIsAnEmptyLandscapeA4Form)
{
    const auto k = KoordinatForm::getInstance(nullptr, 40);
    EXPECT_EQ(k->katsayi, 40);
    // Paper 0 has the A4 sides but the small constant set.
    EXPECT_TRUE(ayniDortgen(k->isaretleme, 2.25, 4.25, 55, 36));
    EXPECT_DOUBLE_EQ(k->sabitler.sembolGenislik, 0.75);
    EXPECT_TRUE(k->alanlar.empty());
    EXPECT_TRUE(k->uyarilar.empty());
}

TEST_F(KoordinatFormTest, HeaderLabelAndLines)
{
    const auto k = KoordinatForm::getInstance(formYap(4, 2));
    EXPECT_EQ(k->bilgiEtiket.yazi, QStringLiteral("AD SOYAD / ÖĞRENCI NUMARA / SINIF / SINAV ADI"));
    EXPECT_TRUE(ayniDortgen(k->bilgiEtiket, 0, 0, 38, 0.5));
    ASSERT_EQ(k->bilgiCizgiler.size(), 4u);
    EXPECT_TRUE(ayniCizgi(k->bilgiCizgiler[0], 0, 0.5, 0, 1.5));
    EXPECT_TRUE(ayniCizgi(k->bilgiCizgiler[1], 38, 0.5, 38, 1.5));
    EXPECT_TRUE(ayniCizgi(k->bilgiCizgiler[2], 0, 0.5, 38, 0.5));
    EXPECT_TRUE(ayniCizgi(k->bilgiCizgiler[3], 0, 1.5, 38, 1.5));

    ASSERT_TRUE(GenelAyar::inst().ayarServis().setMetinYonu(2));
    const auto sag = KoordinatForm::getInstance(formYap(4, 2));
    EXPECT_EQ(sag->bilgiEtiket.yazi, QStringLiteral("SINAV ADI / SINIF / ÖĞRENCI NUMARA / AD SOYAD"));
}

TEST_F(KoordinatFormTest, FieldsAndNoticesInListOrder)
{
    OptikFormEntity f = formYap(4, 2);
    f.alanlar = {alanYap({.m = 4, .h = "ABCD", .o = 3, .p = 2}), alanYap({.m = 5, .h = "ABCDE", .e = 2, .f = 10, .o = 10})};
    OptikFormUyariEntity metin;
    metin.d = QStringLiteral("Kurşun kalem kullanınız");
    metin.e = 1;
    metin.f = 20;
    metin.g = 6;
    metin.h = 3;
    metin.k = 1;
    OptikFormUyariEntity foto = metin;
    foto.k = 2;
    foto.d = QStringLiteral("kayıtlı metin");
    f.uyarilar = {metin, foto};

    const auto k = KoordinatForm::getInstance(f);
    ASSERT_EQ(k->alanlar.size(), 2u);
    EXPECT_EQ(k->alanlar[0].koordinatForm, k.get());
    EXPECT_TRUE(ayniDortgen(k->alanlar[0].ana, 3, 2, 4, 2));
    EXPECT_TRUE(ayniDortgen(k->alanlar[1].ana, 10, 0, 12, 11));
    ASSERT_EQ(k->uyarilar.size(), 2u);
    EXPECT_EQ(k->uyarilar[0].koordinatForm, k.get());
    EXPECT_TRUE(ayniDortgen(k->uyarilar[0].ana, 1, 20, 6, 3));
    EXPECT_EQ(k->uyarilar[0].ana.yazi, metin.d);
    // The photo place carries the caption whatever its stored text.
    EXPECT_EQ(k->uyarilar[1].ana.yazi, QStringLiteral("fotoğraf"));
}

TEST(KoordinatFormHata, AFailureShowsTheErrorAndKeepsThePartBuilt)
{
    // Without a settings store the text direction of the header cannot be read.
    katalogYukle();
    BildirimKaydi bildirimler;
    OptikFormEntity f = formYap(4, 2);
    f.alanlar = {alanYap({.m = 4, .h = "ABCD"})};
    const auto k = KoordinatForm::getInstance(f);
    ASSERT_EQ(bildirimler.hatalar().size(), 1);
    EXPECT_FALSE(bildirimler.hatalar().first().isEmpty());
    EXPECT_TRUE(ayniDortgen(k->isaretleme, 2.7, 4.7, 38, 53));
    EXPECT_TRUE(k->alanlar.empty());
}

TEST(KoordinatFormKesim, OverlapNeedsBothAxesStrictly)
{
    struct Durum {
        const char* ad;
        Dortgen b;
        bool kesim;
    };
    const Dortgen a(0, 0, 4, 3);
    const Durum durumlar[] = {
        {"shared vertical edge", Dortgen(4, 0, 2, 3), false},
        {"shared horizontal edge", Dortgen(0, 3, 4, 2), false},
        {"shared corner", Dortgen(4, 3, 1, 1), false},
        {"a tenth of a cell across", Dortgen(3.9, 0, 2, 3), true},
        {"a tenth of a cell down", Dortgen(1, 2.9, 1, 1), true},
        {"inside", Dortgen(1, 1, 1, 1), true},
        {"apart", Dortgen(10, 10, 1, 1), false},
        {"overlapping across, apart down", Dortgen(1, 5, 1, 1), false},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(KoordinatForm::_isKesimVar(a, d.b), d.kesim) << d.ad;
        EXPECT_EQ(KoordinatForm::_isKesimVar(d.b, a), d.kesim) << d.ad;
    }
}

TEST_F(KoordinatFormTest, OverlapCheckNamesTheFirstPair)
{
    OptikFormEntity f = formYap(4, 2);
    f.f = 1;
    // Number (4 x 12) at the origin, answers beside it, booklet on top of the number.
    f.alanlar = {alanYap({.m = 2, .h = "0123456789", .f = 4, .r = 1}),
                 alanYap({.m = 5, .h = "ABCD", .f = 10, .o = 4}),
                 alanYap({.m = 4, .h = "AB", .o = 3, .p = 11})};
    const auto k = KoordinatForm::getInstance(f);
    const auto cift = k->getUstUsteGelenAlanlar();
    ASSERT_TRUE(cift);
    EXPECT_EQ(*cift, std::make_pair(size_t(0), size_t(2)));

    auto t = k->isAlanlarUstUsteGeldi();
    EXPECT_TRUE(QCoro::waitFor(t));
    EXPECT_EQ(bildirimler.hatalar(), QStringList{QStringLiteral("Öğrenci numara alanı ile kitapçık alanı üst üste")});

    // Sharing an edge passes.
    f.alanlar[2].o = 0;
    f.alanlar[2].p = 12;
    const auto k2 = KoordinatForm::getInstance(f);
    bildirimler.temizle();
    auto t2 = k2->isAlanlarUstUsteGeldi();
    EXPECT_FALSE(QCoro::waitFor(t2));
    EXPECT_TRUE(bildirimler.gosterilenler().isEmpty());
}

TEST_F(KoordinatFormTest, TrialFormAnswerFieldsAreNamedByTheirCourse)
{
    QTemporaryDir klasor;
    testVeritabaniniAc(klasor.path());
    DersEntity ders;
    ders.c = QStringLiteral("Matematik");
    ASSERT_TRUE(Veritabani::inst().ders().ekle(ders));

    OptikFormEntity f = formYap(4, 2);
    f.f = 2;
    auto mat = alanYap({.m = 5, .h = "ABCD", .f = 10});
    mat.d = ders.a;
    auto bilinmeyen = alanYap({.m = 5, .h = "ABCD", .f = 10, .o = 2});
    bilinmeyen.d = 424242;
    f.alanlar = {mat, bilinmeyen};
    const auto k = KoordinatForm::getInstance(f);

    auto ad = k->getAlanAdi(mat);
    EXPECT_EQ(QCoro::waitFor(ad), std::optional<QString>(QStringLiteral("Matematik")));
    auto yok = k->getAlanAdi(bilinmeyen);
    EXPECT_EQ(QCoro::waitFor(yok), std::nullopt);

    // A course that is not found names nothing: the notice shows an empty name.
    auto t = k->isAlanlarUstUsteGeldi();
    EXPECT_TRUE(QCoro::waitFor(t));
    EXPECT_EQ(bildirimler.hatalar(), QStringList{QStringLiteral("Matematik ile  üst üste")});
    Veritabani::inst().kapat();
}

TEST_F(KoordinatFormTest, DisplayNamesByKind)
{
    const auto k = KoordinatForm::getInstance(formYap(4, 2));
    struct Durum {
        int64_t m;
        std::optional<QString> ad;
    };
    const Durum durumlar[] = {
        {1, QStringLiteral("Ad Soyad Alanı")},
        {2, QStringLiteral("Öğrenci Numara Alanı")},
        {3, QStringLiteral("Sınıf Alanı")},
        {4, QStringLiteral("Kitapçık Alanı")},
        {5, QStringLiteral("Cevaplar Alanı")},
        {0, std::nullopt},
        {6, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        auto t = k->getAlanAdi(alanYap({.m = d.m, .h = "AB"}));
        EXPECT_EQ(QCoro::waitFor(t), d.ad) << "kind " << d.m;
    }
}

TEST_F(KoordinatFormTest, FitCheck)
{
    // A4 portrait: the marking area is 38 x 53. An answer field of 1 block of "ABCD" is 5 wide.
    struct Durum {
        const char* ad;
        AlanTanim alan;
        bool sigar;
    };
    const Durum durumlar[] = {
        {"as wide as the area", {.m = 5, .h = QString(37, 'A'), .f = 10, .o = 0}, true},
        {"one cell wider", {.m = 5, .h = QString(38, 'A'), .f = 10, .o = 0}, false},
        {"ending at the right edge", {.m = 5, .h = "ABCD", .f = 10, .o = 33}, true},
        {"past the right edge", {.m = 5, .h = "ABCD", .f = 10, .o = 34}, false},
        {"ending at the bottom", {.m = 5, .h = "ABCD", .f = 10, .p = 42}, true},
        {"past the bottom", {.m = 5, .h = "ABCD", .f = 10, .p = 43}, false},
        {"negative column", {.m = 5, .h = "ABCD", .f = 10, .o = -1}, false},
        {"negative row", {.m = 5, .h = "ABCD", .f = 10, .p = -1}, false},
    };
    for (const Durum& d : durumlar) {
        bildirimler.temizle();
        OptikFormEntity f = formYap(4, 2);
        AlanTanim tanim = d.alan;
        tanim.k = QStringLiteral("cevaplar");
        f.alanlar = {alanYap({.m = 4, .h = "AB", .o = 30, .p = 50}), alanYap(tanim)};
        const auto k = KoordinatForm::getInstance(f);
        EXPECT_EQ(k->isAlanlarFormaSigiyor(), d.sigar) << d.ad;
        if (d.sigar) {
            EXPECT_TRUE(bildirimler.gosterilenler().isEmpty()) << d.ad;
        } else {
            EXPECT_EQ(k->getSigmayanAlan(), std::optional<size_t>(1)) << d.ad;
            EXPECT_EQ(bildirimler.hatalar(), QStringList{QStringLiteral("Cevaplar alana sığmıyor")}) << d.ad;
        }
    }
}
