/*
 * Checks the ready-made optical forms against fixed tables: ids and catalogue order, block and
 * question counts, positions, labels and names, and whether the fields fit their sheet. The
 * fixture loads the words that names and labels draw on; the tests then call a getter or liste()
 * and read the returned form, picking fields out with two lookup helpers. Language, texts and
 * catalogues are reached through static accessors and shared, so a test has to choose the language
 * before it asks for a form. The last test goes through a database, where a stored marker has to
 * turn into a full form.
 */
#include "morvena/view/optik_form/optik_standart/optik_standart.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/locale.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/gorev_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace {

using Form = OptikStandart::Form;

// Starts each test in Turkish with a fixed set of words, so the expected names below can be
// written out literally.
class OptikStandartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DilGenel::inst().setDilFromJson(nlohmann::ordered_json{{"adSoyad", "ad soyad"},
                                                               {"ogrenciNumara", "öğrenci numara"},
                                                               {"ayrik", "ayrık"},
                                                               {"bitisik", "bitişik"},
                                                               {"itemAd", "_item adı"}});
        // The two course names are English on purpose: a label reading "Mathematics" can then be
        // told from one written into a form in Turkish, whatever the locale is.
        Dil::inst().setDilFromJson(nlohmann::ordered_json{{"sinif", "sınıf"},
                                                          {"sinav", "sınav"},
                                                          {"kitapcik", "kitapçık"},
                                                          {"cevaplar", "cevaplar"},
                                                          {"standartAdetSoru", "standart _adet soru"},
                                                          {"gelismisAdetSoru", "gelişmiş _adet soru"},
                                                          {"adetSecenek", "_adet seçenek"},
                                                          {"sayisal", "sayısal"},
                                                          {"soru", "soru"},
                                                          {"hane", "hane"},
                                                          {"acikUcluSinav", "açık uçlu sınav"},
                                                          {"denemeSinavi", "deneme sınavı"},
                                                          {"matematikDers", "Mathematics"},
                                                          {"fizikDers", "Physics"},
                                                          {"itemAlani", "_item alanı"}});
        dilSec(QStringLiteral("tr"));
    }
    // Affects forms built afterwards, not ones already in hand, so call it before the getter.
    // SetUp puts Turkish back for the next test.
    static void dilSec(const QString& kod) { GenelAyar::inst().sistemLocale = Locale(kod); }
    // Returns the answers field (m == 5) at zero-based place sira, counting answers fields only:
    // i++ runs only when the kind matches, so header fields in between do not shift the count. It
    // throws when there are too few, which fails the test. The reference points into f.alanlar.
    static const OptikFormAlanEntity& cevap(const OptikFormEntity& f, size_t sira = 0)
    {
        size_t i = 0;
        for (const auto& a : f.alanlar)
            if (a.m == 5 && i++ == sira)
                return a;
        throw std::runtime_error("no answers field");
    }
    // Gives the first field of the kind, or nullptr when the form has none. Unlike cevap, absence
    // is a normal result here, so callers test the pointer before using it.
    static const OptikFormAlanEntity* alan(const OptikFormEntity& f, int64_t tur)
    {
        for (const auto& a : f.alanlar)
            if (a.m == tur)
                return &a;
        return nullptr;
    }

    // As a member it is constructed before SetUp runs and destroyed after the test body, so it is
    // in place while SetUp changes the settings.
    TestAyarOrtami ayar;
};

}

// Other tests index into liste() by position, so the order checked here is what their index
// arithmetic stands on.
TEST_F(OptikStandartTest, TheCatalogueHoldsEveryIdOnceInItsOrder)
{
    const auto l = OptikStandart::liste();
    ASSERT_EQ(l.size(), 71u);
    // A set drops duplicates, so 71 distinct ids with a minimum of 1 and a maximum of 71 leave no
    // gap and no repeat.
    std::set<int64_t> idler;
    for (const auto& f : l) {
        idler.insert(f->a);
        EXPECT_EQ(f->h, 1) << f->a;
        EXPECT_TRUE(f->uyarilar.empty()) << f->a;
        EXPECT_FALSE(f->c.isEmpty()) << f->a;
    }
    EXPECT_EQ(idler.size(), 71u);
    EXPECT_EQ(*idler.begin(), 1);
    EXPECT_EQ(*idler.rbegin(), 71);
    // Id 71 is placed between 27 and 28. Before it an id is its index plus one; after it index and
    // id agree, as checked here at 28 and 70.
    EXPECT_EQ(l[27]->a, 71);
    EXPECT_EQ(l[28]->a, 28);
    EXPECT_EQ(l[70]->a, 70);
    for (size_t i = 0; i < 27; ++i)
        EXPECT_EQ(l[i]->a, int64_t(i + 1));
}

// A getter has to build a new form on each call. Were the object or its field list shared, an edit
// by one caller would show up in the forms of others.
TEST_F(OptikStandartTest, GettersGiveEqualButIndependentForms)
{
    Form a = OptikStandart::tyt();
    Form b = OptikStandart::tyt();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->toJson().dump(), b->toJson().dump());
    // Changes a field inside the list as well as the form itself, then looks at the older copy b
    // and at a form fetched after the edit.
    a->alanlar.front().k = QStringLiteral("değişti");
    a->c = QStringLiteral("başka");
    EXPECT_EQ(b->c, QStringLiteral("TYT"));
    EXPECT_NE(b->alanlar.front().k, QStringLiteral("değişti"));
    EXPECT_EQ(OptikStandart::tyt()->c, QStringLiteral("TYT"));

    // A form made directly by standartA4 has no catalogue id yet (0), though h is already 1.
    Form ham = OptikStandart::standartA4(5);
    EXPECT_EQ(ham->a, 0);
    EXPECT_EQ(ham->h, 1);
    EXPECT_EQ(OptikStandart::yabanciDeneme()->h, 0);
    EXPECT_EQ(OptikStandart::deneme()->h, 1);
}

namespace {

// One expected row. getir is a plain pointer to a static getter, so the form is built only when
// the loop reaches the row. From bloklar on, the values are held against the form's first answers
// field.
struct GenelDurum {
    Form (*getir)();
    int64_t id;
    const char* ad;
    int64_t kagit;
    int64_t bloklar;
    int64_t sorular;
    int64_t sutun;
    int64_t satir;
    bool bosluk;
};

}

TEST_F(OptikStandartTest, GeneralFormsByTheirTable)
{
    // The number in each name is bloklar times sorular, for example 8 x 52 = 416 or 3 x 35 = 105.
    // Keep the three in step when a row changes.
    const std::vector<GenelDurum> tablo{
        {&OptikStandart::sA7s5, 1, "Standart 20 soru", 1, 2, 10, 0, 5, false},
        {&OptikStandart::sA7s4, 7, "Standart 20 soru 4 Seçenek", 1, 2, 10, 1, 5, true},
        {&OptikStandart::sA7s3, 13, "Standart 30 soru 3 Seçenek", 1, 3, 10, 0, 5, false},
        {&OptikStandart::sA6s5, 2, "Standart 46 soru", 2, 2, 23, 5, 0, false},
        {&OptikStandart::sA6s4, 8, "Standart 46 soru 4 Seçenek", 2, 2, 23, 7, 0, false},
        {&OptikStandart::sA6s3, 14, "Standart 69 soru 3 Seçenek", 2, 3, 23, 5, 0, false},
        {&OptikStandart::sA5s5, 3, "Standart 105 soru", 3, 3, 35, 8, 0, false},
        {&OptikStandart::sA5s4, 9, "Standart 140 soru 4 Seçenek", 3, 4, 35, 6, 0, false},
        {&OptikStandart::sA5s3, 15, "Standart 175 soru 3 Seçenek", 3, 5, 35, 6, 0, false},
        {&OptikStandart::sA4s5, 4, "Standart 260 soru", 4, 5, 52, 8, 0, false},
        {&OptikStandart::sA4s4, 10, "Standart 312 soru 4 Seçenek", 4, 6, 52, 8, 0, false},
        {&OptikStandart::sA4s3, 16, "Standart 416 soru 3 Seçenek", 4, 8, 52, 6, 0, false},
        {&OptikStandart::gA4s5, 6, "Gelişmiş 156 soru", 4, 3, 52, 20, 0, false},
        {&OptikStandart::gA4s4, 12, "Gelişmiş 156 soru 4 Seçenek", 4, 3, 52, 23, 0, false},
        {&OptikStandart::gA4s3, 18, "Gelişmiş 208 soru 3 Seçenek", 4, 4, 52, 22, 0, false},
        {&OptikStandart::gA5s5, 5, "Gelişmiş 35 soru", 3, 1, 35, 20, 0, false},
        {&OptikStandart::gA5s4, 11, "Gelişmiş 35 soru 4 Seçenek", 3, 1, 35, 21, 0, false},
        {&OptikStandart::gA5s3, 17, "Gelişmiş 35 soru 3 Seçenek", 3, 1, 35, 22, 0, false},
    };
    for (const GenelDurum& d : tablo) {
        SCOPED_TRACE(d.ad);
        Form f = d.getir();
        EXPECT_EQ(f->a, d.id);
        EXPECT_EQ(f->c, QString::fromUtf8(d.ad));
        EXPECT_EQ(f->d, d.kagit);
        EXPECT_EQ(f->e, 2);
        EXPECT_EQ(f->f, 1);
        EXPECT_EQ(f->g, 0);
        const auto& c = cevap(*f);
        EXPECT_EQ(c.e, d.bloklar);
        EXPECT_EQ(c.f, d.sorular);
        EXPECT_EQ(c.o, d.sutun);
        EXPECT_EQ(c.p, d.satir);
        EXPECT_EQ(c.isBloklarArasinaBoslukBirak(), d.bosluk);
        EXPECT_EQ(c.d, 0);
        EXPECT_EQ(c.r, 2);
        // Ids run in three groups of six by option count: 1 to 6 have five options, 7 to 12 four,
        // 13 to 18 three. Id 9, for example, is the 140-question form with four.
        EXPECT_EQ(c.h.size(), d.id <= 6 ? 5 : d.id <= 12 ? 4 : 3);
        // "Gel" picks out the names beginning with "Gelişmiş"; those forms have five fields and
        // the "Standart" ones three.
        EXPECT_EQ(f->alanlar.size(), f->c.startsWith(QStringLiteral("Gel")) ? 5u : 3u);
    }
}

TEST_F(OptikStandartTest, HeaderFieldsOfTheSmallAndAdvancedForms)
{
    Form a7 = OptikStandart::sA7s5();
    const auto* kitapcik = alan(*a7, 4);
    ASSERT_TRUE(kitapcik);
    EXPECT_EQ(kitapcik->k, QStringLiteral("k"));
    EXPECT_EQ(kitapcik->r, 1);
    const auto* numara = alan(*a7, 2);
    ASSERT_TRUE(numara);
    EXPECT_EQ(numara->r, 2);
    EXPECT_EQ(numara->o, 1);
    EXPECT_EQ(numara->p, 0);

    // The name field has one symbol per letter, 29 for Turkish and 26 for English, so the shorter
    // alphabet starts three rows lower: 22 + 29 = 25 + 26 = 51.
    const std::vector<std::tuple<QString, int64_t, qsizetype>> tablo{{"tr", 22, 29}, {"en", 25, 26}};
    for (const auto& [kod, satir, sembol] : tablo) {
        dilSec(kod);
        // The getters are called inside the loop, after dilSec, because the alphabet is settled
        // when the form is built.
        for (Form f : {OptikStandart::gA4s5(), OptikStandart::kpssOabt()}) {
            const auto* ad = alan(*f, 1);
            ASSERT_TRUE(ad);
            EXPECT_EQ(ad->p, satir) << kod.toStdString();
            EXPECT_EQ(ad->h.size(), sembol);
            EXPECT_EQ(ad->f, 19);
            // The name field ends on the same row in both alphabets.
            EXPECT_EQ(ad->p + ad->h.size(), 51);
        }
    }
}

TEST_F(OptikStandartTest, NationalFormsTotalsKindsAndCourses)
{
    const auto l = OptikStandart::liste();
    // Both lists follow catalogue position, not id: entry i belongs to l[18 + i]. The first is id
    // 19, the tenth (i = 9) is id 71, and the last is l[39].
    const std::vector<int64_t> toplamlar{120, 120, 125, 160, 160, 166, 90, 90, 80, 80, 100,
                                         100, 100, 120, 120, 80,  120, 75, 80, 100, 80, 100};
    const std::vector<int64_t> turler{2, 2, 2, 3, 3, 3, 1, 1, 4, 4, 0, 5, 6, 6, 8, 7, 9, 10, 11, 11, 11, 11};
    for (size_t i = 0; i < toplamlar.size(); ++i) {
        const OptikFormEntity& f = *l[18 + i];
        SCOPED_TRACE(f.c.toStdString());
        EXPECT_EQ(f.getToplamSoruSayisi(), toplamlar[i]);
        EXPECT_EQ(f.g, turler[i]);
        EXPECT_EQ(f.f, 2);
        // Here d has to lie between 1 and 24, while the general forms above expect 0 in the same
        // place.
        for (const auto& a : f.alanlar)
            if (a.m == 5) {
                EXPECT_GE(a.d, 1);
                EXPECT_LE(a.d, 24);
                EXPECT_EQ(a.r, 2);
            }
    }
    // Spot checks on single forms. The second argument of cevap is zero-based, so 7 asks for the
    // eighth answers field, and the call throws if the form has fewer.
    EXPECT_EQ(OptikStandart::ydtMini()->d, 3);
    EXPECT_EQ(OptikStandart::ydtMini()->e, 1);
    EXPECT_TRUE(cevap(*OptikStandart::ydtMini()).isBloklarArasinaBoslukBirak());
    EXPECT_EQ(cevap(*OptikStandart::burslulukLise(), 1).f, 25);
    EXPECT_EQ(cevap(*OptikStandart::burslulukIlkogretim(), 3).p, 27);
    EXPECT_EQ(cevap(*OptikStandart::aytEkSosyal(), 7).p, 44);
    EXPECT_EQ(cevap(*OptikStandart::aytEkSosyal(), 7).d, 17);
}

TEST_F(OptikStandartTest, CourseLabelsFollowTheLanguageFixedLabelsStay)
{
    dilSec(QStringLiteral("en"));
    Form f = OptikStandart::tytTestBazli();
    EXPECT_EQ(cevap(*f, 0).k, QStringLiteral("Türkçe"));
    EXPECT_EQ(cevap(*f, 5).k, QStringLiteral("Temel Matematik"));
    // The plain TYT form takes its course labels from Dil, hence the English words given in SetUp,
    // while the test-based form above keeps its written Turkish labels under the same locale.
    EXPECT_EQ(cevap(*OptikStandart::tyt(), 5).k, QStringLiteral("Mathematics"));
    EXPECT_EQ(cevap(*OptikStandart::tyt(), 6).k, QStringLiteral("Physics"));
    EXPECT_EQ(f->c, QStringLiteral("TYT Test Bazlı"));
}

// A field with a hidden label must look like a continuation of the one before it: same column,
// next free row, next question number.
TEST_F(OptikStandartTest, HiddenFieldsContinueTheFieldAboveWithoutABreak)
{
    for (Form f : {OptikStandart::tytTestBazli(), OptikStandart::aytTestBazli()}) {
        int gizli = 0;
        // Starts at 1 because each field is compared with its predecessor.
        for (size_t i = 1; i < f->alanlar.size(); ++i) {
            const auto& a = f->alanlar[i];
            if (!a.isEtiketGizle())
                continue;
            ++gizli;
            const auto& ust = f->alanlar[i - 1];
            SCOPED_TRACE(a.k.toStdString());
            EXPECT_EQ(a.o, ust.o);
            // A visible label takes one row of its own. A labelled field at row 10 with 5
            // questions puts the next at 16; if that one is hidden and also has 5, the following
            // starts at 21.
            EXPECT_EQ(a.p, ust.p + ust.f + (ust.isEtiketGizle() ? 0 : 1));
            EXPECT_EQ(a.n, ust.n + ust.f);
        }
        // Without this count the loop would pass even if no field had a hidden label.
        EXPECT_EQ(gizli, f->c.startsWith(QStringLiteral("TYT")) ? 5 : 7);
    }
}

TEST_F(OptikStandartTest, QuestionCountAndNumericForms)
{
    Form s54 = OptikStandart::s40s3();
    EXPECT_EQ(s54->a, 54);
    EXPECT_EQ(s54->d, 2);
    const auto& c54 = cevap(*s54);
    EXPECT_EQ(c54.e, 2);
    EXPECT_EQ(c54.f, 20);
    EXPECT_EQ(c54.h, QStringLiteral("ABC"));
    EXPECT_EQ(c54.o, 8);
    EXPECT_TRUE(c54.isBloklarArasinaBoslukBirak());
    EXPECT_EQ(s54->c, QStringLiteral("Standart 40 soru 3 Seçenek"));
    const auto& c44 = cevap(*OptikStandart::s40s5());
    EXPECT_EQ(c44.o, 5);
    EXPECT_FALSE(c44.isBloklarArasinaBoslukBirak());

    Form s67 = OptikStandart::sayA4H2Bitisik();
    EXPECT_EQ(s67->a, 67);
    // Three blocks of 19 questions, as the next checks show, which is also the 57 in the name.
    EXPECT_EQ(s67->getToplamSoruSayisi(), 57);
    const auto& c67 = cevap(*s67);
    EXPECT_EQ(c67.e, 3);
    EXPECT_EQ(c67.f, 19);
    EXPECT_EQ(c67.p, 8);
    EXPECT_EQ(c67.r, 1);
    EXPECT_EQ(c67.s, 1);
    EXPECT_EQ(c67.t, 2);
    EXPECT_TRUE(c67.isEtiketGizle());
    EXPECT_EQ(c67.h, QStringLiteral("-/,0123456789"));
    EXPECT_EQ(s67->c, QStringLiteral("sayısal 57 soru 2 hane bitişik"));
    const auto* numara = alan(*s67, 2);
    ASSERT_TRUE(numara);
    EXPECT_EQ(numara->o, 5);
    EXPECT_EQ(numara->r, 2);

    // Questions per numeric form, ids 55 to 70.
    const std::vector<int64_t> sorular{18, 12, 10, 8, 26, 16, 12, 10, 39, 27, 21, 18, 57, 36, 27, 21};
    // From id 55 on, index and id are the same, so the table is read straight by position; its
    // entry 12 is the 57 of form 67 above.
    const auto l = OptikStandart::liste();
    for (size_t i = 0; i < sorular.size(); ++i) {
        EXPECT_EQ(l[55 + i]->a, int64_t(55 + i));
        EXPECT_EQ(l[55 + i]->getToplamSoruSayisi(), sorular[i]) << l[55 + i]->c.toStdString();
    }
    // Positions 40 to 54 are three runs of the same five counts, hence i % 5. The last, l[54],
    // gives sayim[4] = 40, the form checked first in this test.
    const std::vector<int64_t> sayim{10, 16, 26, 30, 40};
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(l[40 + i]->getToplamSoruSayisi(), sayim[i % 5]);

    // With this text direction the words of the name come out in reverse order, ending in
    // "sayısal" where form 67 begins with it. The setting is shared, so it is put back to 0
    // afterwards.
    GenelAyar::inst().ayarServis().setMetinYonu(2);
    EXPECT_EQ(OptikStandart::sayA5H3Bos()->c, QStringLiteral("ayrık hane 3 soru 12 sayısal"));
    GenelAyar::inst().ayarServis().setMetinYonu(0);
}

TEST_F(OptikStandartTest, OpenEndedForms)
{
    // No id at all and the ids just outside 100 to 104 must yield an empty pointer rather than
    // some default form.
    for (std::optional<int64_t> id : {std::optional<int64_t>(), std::optional<int64_t>(99), std::optional<int64_t>(105)})
        EXPECT_FALSE(OptikStandart::acikUcluSinavFormu(id));
    Form f = OptikStandart::acikUcluSinavFormu(103);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->a, 103);
    EXPECT_EQ(f->h, 1);
    EXPECT_EQ(f->c, QStringLiteral("açık uçlu sınav"));
    EXPECT_EQ(cevap(*f).h.size(), 40);
    EXPECT_EQ(f->getToplamSoruSayisi(), 156);
    EXPECT_FALSE(alan(*f, 4));

    // Pairs on both sides of each step: 10/11, 20/21, 40/41 and 50/51. Above 50 the answer falls
    // back to 100. None of these scores leads to 102, although that form exists and is measured
    // below.
    const std::vector<std::pair<int64_t, int64_t>> tablo{{0, 100},  {10, 100}, {11, 101}, {20, 101},
                                                         {21, 103}, {30, 103}, {40, 103}, {41, 104},
                                                         {50, 104}, {51, 100}};
    for (const auto& [puan, id] : tablo)
        EXPECT_EQ(OptikStandart::getAcikUcluSinavOptikFormId(puan), id) << puan;
}

TEST_F(OptikStandartTest, EveryBuiltInFormFitsItsSheetInBothLanguages)
{
    // Both languages are needed because the name field changes its start row and length with the
    // alphabet.
    for (const char* kod : {"tr", "en"}) {
        dilSec(QString::fromLatin1(kod));
        std::vector<Form> formlar = OptikStandart::liste();
        // Only 100 of the open-ended forms joins the strict check; 101 to 104 are wider than the
        // sheet and are tested separately.
        formlar.push_back(OptikStandart::acikUcluSinavFormu(100));
        for (const Form& f : formlar) {
            SCOPED_TRACE(std::string(kod) + " " + std::to_string(f->a) + " " + f->c.toStdString());
            auto k = KoordinatForm::getInstance(*f);
            // Comes first so that a field lost in the layout cannot make the two checks below
            // pass.
            ASSERT_EQ(k->alanlar.size(), f->alanlar.size());
            EXPECT_FALSE(k->getSigmayanAlan().has_value());
            EXPECT_FALSE(k->getUstUsteGelenAlanlar().has_value());
        }
        // The wide open-ended forms overflow by design but keep their fields apart.
        const std::map<int64_t, double> genislik{{101, 63}, {102, 93}, {103, 123}, {104, 153}};
        // Each step from 101 to 104 widens the second field by 30, from 63 up to 153.
        for (const auto& [id, w] : genislik) {
            auto k = KoordinatForm::getInstance(*OptikStandart::acikUcluSinavFormu(id));
            EXPECT_FALSE(k->getUstUsteGelenAlanlar().has_value()) << id;
            ASSERT_EQ(k->alanlar.size(), 2u);
            EXPECT_DOUBLE_EQ(k->alanlar[1].ana.w, w) << id;
        }
    }
}

// The stored row carries only a kind and a form id; starting the service has to replace that with
// the complete form from the catalogue.
TEST_F(OptikStandartTest, AnInstalledMarkerBecomesItsFormAfterARestart)
{
    QTemporaryDir klasor;
    // The directory object is declared first and so removed last, after the database in it has
    // been closed at the end of the test.
    testVeritabaniniAc(klasor.path());
    StandartDataServis::kataloglar() = {};
    // Clears the shared catalogues, then offers forms only. The service receives the function, not
    // a list, and can look up id 19 through it.
    StandartDataServis::kataloglar().formlar = &OptikStandart::liste;
    StandartDataEntity s;
    s.c = StandartDataServis::formTur;
    s.d = 19;
    ASSERT_TRUE(Veritabani::inst().standartData().ekle(s));
    auto t = StandartDataServis::init();
    ASSERT_FALSE(hataBekle(t));
    const auto formlar = QCoro::waitFor(StandartDataServis::tumFormlar());
    ASSERT_EQ(formlar.size(), 1u);
    EXPECT_EQ(formlar[0]->a, 19);
    EXPECT_EQ(formlar[0]->c, QStringLiteral("TYT"));
    // The catalogues outlive the test, so the pointer is taken out again.
    StandartDataServis::kataloglar() = {};
    Veritabani::inst().kapat();
}
