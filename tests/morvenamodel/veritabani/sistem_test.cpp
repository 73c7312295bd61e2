/*
 * Checks the separate system database that holds the tutorials, their steps, groups and related
 * rows. A JSON catalogue is parsed first, and a wrongly shaped reply throws there, before any
 * table is touched; a parsed one is then applied as a single refresh that adds, updates and
 * deletes by id. The database object is a singleton, so the fixture points it at a temporary
 * folder before opening and closes it after every test.
 */
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "destek/test_ayar_ortami.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class SistemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
    }
    void TearDown() override { vs.kapat(); }

    // Kept out of SetUp so that a test can act on the closed database or put an old file in place
    // first.
    void ac() { vs.init(); }
    bool uygula(const char* json) { return vs.ogreticileriEsitle(OgreticiKatalog::fromJsonMetni(json)); }

    TestAyarOrtami ortam;
    QTemporaryDir klasor;
    VeritabaniSistem& vs = VeritabaniSistem::inst();
};

// The letters of the JSON are not those of the entities: "g" of a tutorial is read back as d, and
// its "d" of 4 as l.
const char* ilkKatalog = R"({
  "a": [{"a": 10, "f": 1, "g": "Kağıt okuma", "h": "Kamerayla OKUMA", "k": "6.1.8", "l": "", "m": 3, "n": 2, "d": 4, "o": "ek"},
        {"a": 11, "f": 1, "g": "Raporlar", "h": "", "k": "6.1.7", "l": "http://v", "m": 0, "n": 1, "d": 0}],
  "b": [{"a": 30, "b": 5, "d": 1, "k": 2, "f": "resim"}],
  "c": [{"a": 10, "b": 5, "f": 10, "g": 30, "h": 1}, {"a": 21, "b": 5, "f": 10, "g": 0, "h": 2}],
  "d": [{"a": 1, "b": 5, "f": "Başlangıç", "g": 1}]
})";

}  // namespace

TEST_F(SistemTest, NewFileHasTheFourTablesInOrderAtVersion2)
{
    ac();
    EXPECT_EQ(vs.baglanti().kullaniciSurumu(), 2);
    EXPECT_EQ(vs.baglanti().tablolar(), (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST_F(SistemTest, TablesBeforeOpeningFail)
{
    EXPECT_THROW(vs.ogretici(), VeritabaniHatasi);
}

TEST_F(SistemTest, Version1FileGainsTheSearchColumn)
{
    // Has to be copied before opening, under the name the system database uses; otherwise a new
    // file would be made.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ESKI_DIR "/morvena_vsistem1.db"), klasor.filePath("sistem.db")));
    ac();
    EXPECT_EQ(vs.baglanti().kullaniciSurumu(), 2);
    auto ogreticiler = vs.ogretici().listele(false);
    ASSERT_EQ(ogreticiler.size(), 2u);
    EXPECT_EQ(ogreticiler[0].m, QString());
    EXPECT_EQ(ogreticiler[0].d, "bd Ğüşİ");
}

TEST_F(SistemTest, RefreshAddsUpdatesKeepsAndDeletesOnlyWhatIsListed)
{
    ac();
    ASSERT_TRUE(uygula(ilkKatalog));
    EXPECT_EQ(vs.ogretici().kayitSayisi(), 2);
    auto okuma = vs.ogretici().getirFromUid(10);
    ASSERT_TRUE(okuma);
    EXPECT_EQ(okuma->d, "Kağıt okuma");
    EXPECT_EQ(okuma->l, 4);
    EXPECT_GT(okuma->b, 0);  // stamped with the local write time
    EXPECT_EQ(vs.ogretici().listeleFromSurum("6.1.8").size(), 1u);
    EXPECT_EQ(vs.ogretici().listeleFromGrup(1).size(), 2u);
    EXPECT_EQ(vs.ogreticiAdim().listeleFromOgretici(10).size(), 2u);

    // Tutorial 10 changes, 11 is left out, step 10 is deleted (kind 2), kind 9 is ignored.
    ASSERT_TRUE(uygula(R"({"a": [{"a": 10, "g": "Yeni ad"}], "e": [{"a": 10, "b": 2}, {"a": 11, "b": 9}]})"));
    EXPECT_EQ(vs.ogretici().kayitSayisi(), 2);
    EXPECT_EQ(vs.ogretici().getirFromUid(10)->d, "Yeni ad");
    EXPECT_TRUE(vs.ogretici().getirFromUid(11));
    EXPECT_FALSE(vs.ogreticiAdim().getirFromUid(10));
    EXPECT_TRUE(vs.ogreticiAdim().getirFromUid(21));
}

TEST_F(SistemTest, AFailedRefreshLeavesTheTablesAsTheyWere)
{
    ac();
    ASSERT_TRUE(uygula(ilkKatalog));
    // Two new tutorials with one id: the batch fails at its commit.
    EXPECT_FALSE(uygula(R"({"a": [{"a": 50, "g": "x"}, {"a": 50, "g": "y"}], "d": [{"a": 2, "f": "yeni grup"}]})"));
    // The new group in the same reply was valid by itself, yet it must vanish too: one refresh is
    // stored whole or not at all.
    EXPECT_EQ(vs.ogretici().kayitSayisi(), 2);
    EXPECT_EQ(vs.ogreticiGrup().kayitSayisi(), 1);
}

TEST_F(SistemTest, HostileCatalogueRepliesAreRefused)
{
    for (const char* json : {"{\"a\": [{\"a\": \"10\"}]}", "{\"a\": {\"a\": 1}}", "{\"a\": [5]}", "[1, 2]",
                             "{\"a\": [{\"a\": 1, \"g\": 7}]}", "{\"a\": [{\"a\": 1", "\xff\xfe"}) {
        EXPECT_THROW(OgreticiKatalog::fromJsonMetni(json), std::invalid_argument) << json;
    }
    // An empty text is no error but a catalogue with nothing in it.
    EXPECT_TRUE(OgreticiKatalog::fromJsonMetni("").ogreticiler.empty());
    // A null or absent field falls back to its default: empty text for the title, 0 for the kind.
    // Only a value of the wrong type is refused.
    auto eksik = OgreticiKatalog::fromJsonMetni(R"({"a": [{"a": 3, "g": null}], "e": [{}]})");
    ASSERT_EQ(eksik.ogreticiler.size(), 1u);
    EXPECT_EQ(eksik.ogreticiler[0].d, QString());
    EXPECT_EQ(eksik.silinenler[0].tur, 0);
}

TEST(OgreticiAramaTest, MatchesExplanationTitleOrExtraTextInAnyCase)
{
    OgreticiEntity o;
    o.d = QStringLiteral("Raporlar");
    o.e = QStringLiteral("kamerayla okuma");
    o.m = QStringLiteral("Şablon");
    struct Durum {
        const char* arama;
        bool sonuc;
    };
    // "KAMERA" is found in e, "rapor" in d and "şablon" in m, each in another case than stored. An
    // empty search matches.
    for (const Durum& d : {Durum{"KAMERA", true}, Durum{"rapor", true}, Durum{"şablon", true}, Durum{"", true},
                           Durum{"excel", false}}) {
        EXPECT_EQ(o.isEslesiyor(QString::fromUtf8(d.arama)), d.sonuc) << d.arama;
    }
}
