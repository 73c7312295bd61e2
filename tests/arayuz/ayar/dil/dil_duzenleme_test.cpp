/*
 * Exercises DilDuzenlemeServis, which keeps an edited translation as two JSON files, a general one
 * in ozel_dil/genel and an application one in ozel_dil. Tests put files in place, run a service
 * task to its end with waitFor, then look at the disk, the service's list and the recorded
 * uploads. The list is filled by getListe and dilEkle, and entries taken from it are handed to
 * dilSil. The last test follows a general file on into DilGenel, where the interface reads its
 * texts.
 */
#include "arayuz/ayar/dil/dil_bildirim.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/ayar/dil/duzenlenen/dil_duzenleme_servis.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "dil_test_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
// Hands out the shared list entry itself, so pointers can be compared, but a test that wants to
// set a flag needs getKopya() first. Without ulke only an entry that has no country matches.
std::shared_ptr<DilData> duzenlemeListeden(const char* dil, const char* ulke = nullptr)
{
    for (const auto& e : dilDataListe())
        if (e->languageCode == dil && (ulke ? e->countryCode == QString(ulke) : !e->countryCode))
            return e;
    return nullptr;
}

// The user's documents folder in a temporary folder, a screen for dialogs, a scripted presenter,
// and the uploads recorded instead of sent.
class DilDuzenlemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileHelper::setBelgelerKlasoru(_belgeler.path());
        dilServisleriniKur();
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        Navigasyon::instance().kaydet(QStringLiteral("bos"), [] { return new EkranBase; });
        Navigasyon::instance().push(QStringLiteral("bos"));
        // The name and the bytes are taken by value because a coroutine may outlive the caller's
        // arguments. The lambda holds a pointer to this fixture, so TearDown has to remove it.
        DilDuzenlemeServis::setYukleyici([this](QString ad, QByteArray icerik) -> QCoro::Task<bool> {
            yuklenenler.push_back({ad, icerik});
            co_return true;
        });
    }
    void TearDown() override
    {
        DilDuzenlemeServis::setYukleyici({});
        Navigasyon::instance().temizle();
        DialogSunucu::setAktif(nullptr);
        FileHelper::setBelgelerKlasoru(QString());
        // Objects released with deleteLater wait for an event that no running loop would deliver
        // here, so it is sent by hand while the fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString yol(const QString& ad, bool isGenel) const
    {
        return _belgeler.path() + (isGenel ? "/ozel_dil/genel/" : "/ozel_dil/") + ad;
    }
    // WriteOnly empties an existing file, so a second call replaces the content. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void yaz(const QString& ad, bool isGenel, const QByteArray& icerik)
    {
        QDir().mkpath(QFileInfo(yol(ad, isGenel)).path());
        QFile f(yol(ad, isGenel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
    }
    Json oku(const QString& ad, bool isGenel) const
    {
        QFile f(yol(ad, isGenel));
        // A missing file gives JSON null and unreadable text gives a discarded value instead of an
        // exception. Neither is an object, so a comparison with expected content fails in the
        // normal way.
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        return Json::parse(f.readAll().toStdString(), nullptr, false);
    }
    // Ten extra steps after the first: eleven answers.
    void onayla(int adet = 11)
    {
        // The answers are queued before the service task starts, because dilSil asks its questions
        // while it runs.
        for (int i = 0; i < adet; ++i)
            sunucu->kabulEt();
    }

    // Members are destroyed in reverse order, so the service goes first, then the temporary
    // folder, and the settings environment last.
    TestAyarOrtami ortam;
    QTemporaryDir _belgeler;
    std::shared_ptr<SenaryoDialogSunucu> sunucu;
    std::vector<std::pair<QString, QByteArray>> yuklenenler;
    DilDuzenlemeServis servis;
};
}

// Candidates are in the order they are tried. Two parts give the language, then the full tag.
// Three parts put language plus script first, with the script's case corrected, then the language,
// then the tag as written: sr_latn_rs gives sr_Latn, sr, sr_latn_rs. Four parts give only the
// whole tag with underscores.
TEST(DilDuzenlenmisAdaylar, KisaBiclerOnceTamEtiketEnSon)
{
    const struct {
        const char* etiket;
        QStringList adaylar;
    } durumlar[] = {
        {"en", {"en"}},
        {"sr-Latn", {"sr", "sr_Latn"}},
        {"fr-CA", {"fr", "fr_CA"}},
        {"sr_latn_rs", {"sr_Latn", "sr", "sr_latn_rs"}},
        {"a-b-c-d", {"a_b_c_d"}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(DilDuzenlemeServis::duzenlenmisAdaylari(d.etiket), d.adaylar) << d.etiket;
}

// Folder and extension are dropped, and both - and _ separate the parts. A second part such as
// Latn becomes the script, one such as CA the country. An unknown language still gives an entry,
// with an empty name; four parts keep only the language; a leading underscore gives no entry.
TEST(DilDuzenlenmisDosyaAdi, GirdiAyniDosyayiYenidenAdlandirir)
{
    const struct {
        const char* dosya;
        const char* dil;
        const char* yazi;
        const char* ulke;
        const char* ad;   // nullptr: no entry
    } durumlar[] = {
        {"/x/de.json", "de", "", "", "Deutsch"},
        {"de.txt", "de", "", "", "Deutsch"},
        {"fr_CA.json", "fr", "", "CA", "Français"},
        {"fr-CA.json", "fr", "", "CA", "Français"},
        {"sr_Latn.json", "sr", "Latn", "", "Srpski (latinica)"},
        {"zh_Hant.json", "zh", "Hant", "", "繁體中文"},
        {"sr_Latn_RS.json", "sr", "Latn", "RS", "Srpski (latinica)"},
        {"xx.json", "xx", "", "", ""},
        {"a_b_c_d.json", "a", "", "", ""},
        {"_gizli.json", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& d : durumlar) {
        const auto e = DilDuzenlemeServis::_getFromDosyaAd(d.dosya);
        // The row without an entry has null pointers in its other columns too, so the loop must
        // move on before they are compared.
        if (!d.ad) {
            EXPECT_FALSE(e) << d.dosya;
            continue;
        }
        ASSERT_TRUE(e) << d.dosya;
        EXPECT_EQ(e->languageCode, d.dil) << d.dosya;
        // The question mark tells absent from empty: where the table has an empty string, the
        // field must be present and empty, since nullopt would turn into "?" and fail.
        EXPECT_EQ(e->scriptCode.value_or("?"), d.yazi) << d.dosya;
        EXPECT_EQ(e->countryCode.value_or("?"), d.ulke) << d.dosya;
        EXPECT_EQ(e->ad, QString::fromUtf8(d.ad)) << d.dosya;
        EXPECT_TRUE(e->duzenlenmis());
    }
    // The listed entry names its own file again.
    EXPECT_EQ(DilDuzenlemeServis::_getFromDosyaAd("fr_CA.json")->localeMetin(), "fr_CA");
    EXPECT_EQ(DilDuzenlemeServis::_getFromDosyaAd("sr_Latn.json")->localeMetin(), "sr_Latn");
}

TEST_F(DilDuzenlemeTest, ListeKlasordekiDosyalardanGenelKlasoruAtlanir)
{
    yaz("de.json", false, "{}");
    yaz("fr_CA.json", false, "{}");
    yaz("_x.json", false, "{}");
    // Lies in the general folder, which must not be listed, or German would be counted twice.
    yaz("de.json", true, "{}");
    QSet<QString> bulunan;
    for (const auto& e : QCoro::waitFor(servis.getListe()))
        bulunan.insert(e->localeMetin());
    EXPECT_EQ(bulunan, (QSet<QString>{"de", "fr_CA"}));
    // A set hides duplicates, so the size of the service's own list is checked as well.
    EXPECT_EQ(servis.liste.size(), 2u);
}

TEST_F(DilDuzenlemeTest, DuzenlenmisHaritaKisaAdayOnceBozukAtlanir)
{
    yaz("fr.json", false, R"({"a":"fr"})");
    yaz("fr_CA.json", false, R"({"a":"fr_CA"})");
    yaz("sr.json", true, R"(["liste"])");
    yaz("sr_Latn.json", true, R"({"a":"sr_Latn"})");
    yaz("pt.json", true, "{ bozuk");
    // Both files exist, and the short candidate fr is tried before fr_CA, so the less exact file
    // wins.
    EXPECT_EQ((*QCoro::waitFor(servis.getDilMapDuzenlenmisFromDilKod("fr-CA", false)))["a"], "fr");
    // sr.json comes first but holds an array, not an object, so the search goes on to sr_Latn.
    EXPECT_EQ((*QCoro::waitFor(servis.getDilMapDuzenlenmisFromDilKod("sr-Latn", true)))["a"], "sr_Latn");
    // Broken JSON with no further candidate ends like a missing file, with an empty result and no
    // exception.
    EXPECT_FALSE(QCoro::waitFor(servis.getDilMapDuzenlenmisFromDilKod("pt", true)));
    EXPECT_FALSE(QCoro::waitFor(servis.getDilMapDuzenlenmisFromDilKod("de", false)));
    EXPECT_FALSE(QCoro::waitFor(servis.getDilMapDuzenlenmisFromDilKod("../../x", false)));
}

TEST_F(DilDuzenlemeTest, EkleSecilenDilinIkiDosyasiniYazar)
{
    // Takes the place of the selection screen: dilEkle gets its language from this hook.
    servis.dilSecici = []() -> QCoro::Task<std::shared_ptr<DilData>> { co_return duzenlemeListeden("tr"); };
    const auto eklenen = QCoro::waitFor(servis.dilEkle());
    ASSERT_TRUE(eklenen);
    EXPECT_EQ(eklenen.get(), duzenlemeListeden("tr").get());   // the list's own entry
    const Json genel = oku("tr.json", true);
    const Json uygulama = oku("tr.json", false);
    ASSERT_TRUE(genel.is_object() && uygulama.is_object());
    // The counts pin how many keys are written for Turkish, so they have to follow when its texts
    // gain or lose a key.
    EXPECT_EQ(genel.size(), 621u);
    EXPECT_EQ(uygulama.size(), 369u);
    EXPECT_EQ(genel["iptal"], "İptal");
    EXPECT_EQ(servis.liste.size(), 1u);

    // Adding it again warns and writes nothing; so does a file left from an earlier run.
    QStringList uyarilar;
    // The receiver is set for the whole process and captures a local list by reference, so it must
    // be cleared before this test returns.
    DilBildirim::setAlici([&](DilBildirim::Tur t, const QString& m) {
        if (t == DilBildirim::Tur::uyari)
            uyarilar << m;
    });
    // Marks the application file with content that dilEkle would not write, so any rewrite shows.
    yaz("tr.json", false, R"({"k":"kept"})");
    EXPECT_FALSE(QCoro::waitFor(servis.dilEkle()));
    ASSERT_EQ(uyarilar.size(), 1);
    EXPECT_EQ(uyarilar[0], DilGenel::inst().itemZatenMevcut(DilGenel::inst().dil()));
    DilBildirim::setAlici({});
    EXPECT_EQ(oku("tr.json", false)["k"], "kept");
    // A new service starts with an empty list, so this refusal can come only from the file on
    // disk.
    DilDuzenlemeServis yeni;
    yeni.dilSecici = servis.dilSecici;
    EXPECT_FALSE(QCoro::waitFor(yeni.dilEkle()));
    EXPECT_EQ(oku("tr.json", false)["k"], "kept");
}

TEST_F(DilDuzenlemeTest, EkleSecimYoksaYaDaDosyaYoksaHicbirSeyYazilmaz)
{
    servis.dilSecici = []() -> QCoro::Task<std::shared_ptr<DilData>> { co_return std::shared_ptr<DilData>(); };
    EXPECT_FALSE(QCoro::waitFor(servis.dilEkle()));
    // A language without shipped files (German here) gives nothing either.
    servis.dilSecici = []() -> QCoro::Task<std::shared_ptr<DilData>> { co_return duzenlemeListeden("de"); };
    // Neither of the two files may be left behind, nor an entry in the list.
    EXPECT_FALSE(QCoro::waitFor(servis.dilEkle()));
    EXPECT_FALSE(QFile::exists(yol("de.json", true)));
    EXPECT_FALSE(QFile::exists(yol("de.json", false)));
    EXPECT_TRUE(servis.liste.empty());
}

TEST_F(DilDuzenlemeTest, KaydetDosyalariYazarVeYukler)
{
    auto dil = DilDuzenlemeServis::_getFromDosyaAd("fr_CA.json");
    std::vector<std::shared_ptr<DilEditData>> items;
    // The arguments are the key, the edited text and the general flag; the two fields between stay
    // empty. The flag decides which file receives the text.
    auto item = [&](const char* a, const char* m, bool g) {
        items.push_back(std::make_shared<DilEditData>(DilEditData{a, {}, {}, QString::fromUtf8(m), g}));
    };
    item("ekle", "Ajouter", true);
    item("ders", "Cours", false);
    item("ekle", "Ajouter!", true);   // a later item with the same key wins
    ASSERT_TRUE(QCoro::waitFor(servis.onKaydet(dil, items)));
    EXPECT_EQ(oku("fr_CA.json", true), (Json{{"ekle", "Ajouter!"}}));
    EXPECT_EQ(oku("fr_CA.json", false), (Json{{"ders", "Cours"}}));
    // Uploads may still be pending when onKaydet returns, so waiting events are run before they
    // are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(yuklenenler.size(), 2u);
    // The upload name is a prefix for the kind of file plus the locale text, and the general file
    // goes first.
    EXPECT_EQ(yuklenenler[0].first, "genel_fr_CA");
    EXPECT_EQ(yuklenenler[1].first, "uygulama_fr_CA");
    EXPECT_EQ(Json::parse(yuklenenler[1].second.toStdString()), (Json{{"ders", "Cours"}}));

    // The system entry has no locale: nothing is written.
    auto sistem = duzenlemeListeden("tr")->getKopya();
    sistem->isSistem = true;
    EXPECT_FALSE(QCoro::waitFor(servis.onKaydet(sistem, items)));
    EXPECT_FALSE(QFile::exists(yol("tr.json", true)));
}

TEST_F(DilDuzenlemeTest, YazilamayanDosyaKaydiBozarOncekiDosyaKalir)
{
    yaz("de.json", false, R"({"ders":"alt"})");
    // A folder at this path makes opening the file for writing fail.
    QDir().mkpath(yol("de.json", true));   // a folder where the general file should go
    auto dil = DilDuzenlemeServis::_getFromDosyaAd("de.json");
    // The only item is an application text, yet the save fails, because the general file belongs
    // to each save. The old application file must come through unchanged, and nothing is uploaded.
    EXPECT_FALSE(QCoro::waitFor(servis.onKaydet(dil, {std::make_shared<DilEditData>(DilEditData{"ders", {}, {}, "neu", false})})));
    EXPECT_EQ(oku("de.json", false), (Json{{"ders", "alt"}}));
    EXPECT_TRUE(yuklenenler.empty());
}

TEST_F(DilDuzenlemeTest, YuklemeBasarisizOlsaDaKayitKalir)
{
    DilDuzenlemeServis::setYukleyici([](QString, QByteArray) -> QCoro::Task<bool> { co_return false; });
    auto dil = DilDuzenlemeServis::_getFromDosyaAd("de.json");
    // The result tells whether the files were written; an uploader that answers false does not
    // change it.
    EXPECT_TRUE(QCoro::waitFor(servis.onKaydet(dil, {std::make_shared<DilEditData>(DilEditData{"ekle", {}, {}, "x", true})})));
    EXPECT_EQ(oku("de.json", true), (Json{{"ekle", "x"}}));
}

TEST_F(DilDuzenlemeTest, SilOnBirOnayIsterIkiDosyayiSiler)
{
    yaz("de.json", true, "{}");
    yaz("de.json", false, "{}");
    QCoro::waitFor(servis.getListe());
    // Held outside the list, because a successful delete takes the entry out of it, and the same
    // entry is used for both attempts.
    auto de = servis.liste.at(0);

    // A no at the fifth step keeps everything.
    onayla(4);
    sunucu->reddet();
    EXPECT_FALSE(QCoro::waitFor(servis.dilSil(de)));
    EXPECT_TRUE(QFile::exists(yol("de.json", false)));
    // Four yes answers and one no make five questions: the first no ends the series.
    ASSERT_EQ(sunucu->istekler().size(), 5u);
    EXPECT_TRUE(sunucu->istekler()[0].mesaj.endsWith(DilGenel::inst().devamEtmekIstediginizdenEminMisiniz()));

    // A new attempt starts again from the first question, so all eleven answers are needed once
    // more.
    onayla();
    EXPECT_TRUE(QCoro::waitFor(servis.dilSil(de)));
    EXPECT_FALSE(QFile::exists(yol("de.json", true)));
    EXPECT_FALSE(QFile::exists(yol("de.json", false)));
    EXPECT_TRUE(servis.liste.empty());
}

TEST_F(DilDuzenlemeTest, SilGenelDosyaYoksaDurur)
{
    yaz("de.json", false, "{}");
    QCoro::waitFor(servis.getListe());
    onayla();
    // Even with every question confirmed, the missing general file ends the delete with false,
    // before the application file or the list entry is touched.
    EXPECT_FALSE(QCoro::waitFor(servis.dilSil(servis.liste.at(0))));
    EXPECT_TRUE(QFile::exists(yol("de.json", false)));
    EXPECT_EQ(servis.liste.size(), 1u);
}

// --- loading an edited translation ---------------------------------------------------------------

TEST_F(DilDuzenlemeTest, DuzenlenmisCeviriEksikAnahtarlarlaTamamlanir)
{
    GeciciVarliklar v;
    // Three German keys are the full shipped set here. The English file has a different text for
    // ekle, so a fall back to English would show.
    v.yaz("_standart/dil/de.json", R"({"ekle":"Hinzufügen","sil":"Löschen","iptal":"Abbrechen"})");
    v.yaz("_standart/dil/en.json", R"({"ekle":"Add"})");
    DilGenel& g = DilGenel::inst();

    // Fewer keys: the missing ones take the shipped texts.
    yaz("de.json", true, R"({"ekle":"Dazu"})");
    ASSERT_TRUE(QCoro::waitFor(g.diliYukleEtiket("de", true)));
    EXPECT_EQ(g.ekle(), "Dazu");
    EXPECT_EQ(g.sil(), QString::fromUtf8("Löschen"));

    // As many keys, some different: nothing is added.
    yaz("de.json", true, R"({"ekle":"Dazu","tamam":"OK","bilgi":"Info"})");
    // Three edited keys against three shipped ones: the numbers are compared, not the names. So
    // sil is not filled in, and reading it gives UNDEFINED.
    ASSERT_TRUE(QCoro::waitFor(g.diliYukleEtiket("de", true)));
    EXPECT_EQ(g.tamam(), "OK");
    EXPECT_EQ(g.sil(), "UNDEFINED");

    // No edited file: the shipped file of the same tag, not English.
    QFile::remove(yol("de.json", true));
    ASSERT_TRUE(QCoro::waitFor(g.diliYukleEtiket("de", true)));
    EXPECT_EQ(g.ekle(), QString::fromUtf8("Hinzufügen"));
}
