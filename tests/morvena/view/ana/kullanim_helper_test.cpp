/*
 * Checks the getting-started guide: six steps whose status is derived from the record counts of
 * database tables, and whose texts, digits, alternatives and video links depend on the language.
 * The fixture opens a database in a temporary folder, sets English and supplies a few texts; the
 * tests then insert records or change the locale and ask for the list again. Video links come from
 * the deployment settings and stay empty until a test supplies them. Those settings are
 * process-wide, so the fixture and the plain tests at the end both reset them.
 */
#include "morvena/view/ana/kullanim/kullanim_helper.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/kullanim/base_kullanim.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Durum = GerceklesmeDurumType;
using Liste = std::vector<std::shared_ptr<KullanimData>>;

class KullanimHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        dil("en");
        // Just three texts are supplied. "E-Okuldan Ekle", expected later as the first Turkish
        // alternative, is not one of them and has to come from somewhere else.
        Dil::inst().setDilFromJson(nlohmann::ordered_json{{"okulVeOgrenciEkle", "Add students"},
                                                         {"exceldenEkle", "From Excel"},
                                                         {"sinavOlustur", "Create an exam"}});
    }
    void TearDown() override
    {
        Veritabani::inst().kapat();
        // A link left behind would break the fresh-database test, which expects empty ones.
        DagitimAyar::sifirla();
    }
    // Every video of the guide as the deployment gives it: its key in the address.
    static void videolariVer()
    {
        // Seven languages times nine names give 63 settings. As the address ends in the key, a
        // wrong language or step shows at once, for example in kullanim.en.sinavOlustur.
        for (const char* d : {"tr", "es", "ar", "fr", "pt", "id", "en"})
            for (const char* a : {"formuDisariAktar", "sinavOlustur", "cevapAnahtariGir", "kagitlariOku",
                                  "raporlariGoruntule", "eokuldanOgrenciEkle", "exceldenOgrenciEkle",
                                  "gelismisFormIleOgrenciEkle", "menuelOgrenciEkle"}) {
                const QString anahtar = dagitim::kullanimVideosu(QLatin1String(d), QLatin1String(a));
                DagitimAyar::setDeger(anahtar, QStringLiteral("https://video.example/") + anahtar);
            }
    }

    static void dil(const QString& kod)
    {
        GenelAyar::inst().sistemLocale = Locale::parse(kod);
        // Has to follow the assignment: the choice of digits is worked out from the locale, and
        // the order labels depend on it.
        GenelAyar::inst().isLatinRakamGuncelle();
    }
    // Asks for a new list on each call, so the result reflects records, links and locale as they
    // stand now; a list fetched earlier keeps its old values.
    static Liste liste()
    {
        auto t = KullanimHelper::getListe();
        return QCoro::waitFor(t);
    }
    static bool isGoster()
    {
        auto t = KullanimHelper::isGoster();
        return QCoro::waitFor(t);
    }
    // Reduces the list to its statuses in step order, so one comparison covers all six steps.
    static std::vector<Durum> durumlar(const Liste& l)
    {
        std::vector<Durum> d;
        for (const auto& k : l)
            d.push_back(k->durum);
        return d;
    }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
};

TEST_F(KullanimHelperTest, FreshDatabaseHasNothingDoneAndTheGuideIsDue)
{
    const Liste l = liste();
    ASSERT_EQ(l.size(), 6u);
    // Steps 2 and 6 report "bilinmiyor" from the start; the other four begin as "yapilmadi".
    EXPECT_EQ(durumlar(l), (std::vector<Durum>{Durum::yapilmadi, Durum::bilinmiyor, Durum::yapilmadi,
                                              Durum::yapilmadi, Durum::yapilmadi, Durum::bilinmiyor}));
    // Tutorial ids by position: step 1 has 0, step 2 has 8, and so on up to 59 for step 6.
    const std::vector<int64_t> ogreticiler{0, 8, 17, 18, 24, 59};
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i]->id, int64_t(i + 1));
        EXPECT_EQ(l[i]->siraAd, QString::number(i + 1) + ")");
        EXPECT_EQ(l[i]->ogreticiId, ogreticiler[i]);
    }
    EXPECT_EQ(l[0]->ad, "Add students");
    EXPECT_EQ(l[2]->ad, "Create an exam");
    // No video the deployment does not give.
    for (const auto& k : l)
        EXPECT_TRUE(k->videoUrl.isEmpty()) << k->id;
    for (const auto& a : l[0]->altGruplar)
        EXPECT_TRUE(a->videoUrl.isEmpty());
    EXPECT_TRUE(isGoster());

    // Given, each step has its own.
    videolariVer();
    const Liste verilen = liste();
    // The first step has no link of its own even now. Its links sit on the alternatives, and in
    // English the first of these is the Excel one.
    EXPECT_TRUE(verilen[0]->videoUrl.isEmpty());
    EXPECT_EQ(verilen[1]->videoUrl, "https://video.example/kullanim.en.formuDisariAktar");
    EXPECT_EQ(verilen[5]->videoUrl, "https://video.example/kullanim.en.raporlariGoruntule");
    EXPECT_EQ(verilen[0]->altGruplar.front()->videoUrl, "https://video.example/kullanim.en.exceldenOgrenciEkle");
}

TEST_F(KullanimHelperTest, EachStepFollowsTheRecordCountOfItsOwnTable)
{
    Veritabani& db = Veritabani::inst();
    OgrenciEntity o;
    o.d = "Ada";
    ASSERT_TRUE(db.ogrenci().ekle(o, false));
    // One student changes step 1 alone; the exam, answer key and paper steps read other tables.
    EXPECT_EQ(durumlar(liste()), (std::vector<Durum>{Durum::yapildi, Durum::bilinmiyor, Durum::yapilmadi,
                                                    Durum::yapilmadi, Durum::yapilmadi, Durum::bilinmiyor}));
    SinavEntity s;
    s.c = "Deneme";
    ASSERT_TRUE(db.sinav().ekle(s, false));
    CevapAnahtariEntity c;
    c.c = s.a;
    ASSERT_TRUE(db.cevapAnahtari().ekle(c, false));
    // The exam and the answer key went in together, so steps 3 and 4 change between the two
    // checks.
    EXPECT_EQ(durumlar(liste()), (std::vector<Durum>{Durum::yapildi, Durum::bilinmiyor, Durum::yapildi,
                                                    Durum::yapildi, Durum::yapilmadi, Durum::bilinmiyor}));
    // Three of the four tracked steps are done and the guide is still due.
    EXPECT_TRUE(isGoster());

    // The first paper completes step 5 and ends the guide; steps 2 and 6 are never tracked.
    KagitEntity k;
    k.c = s.a;
    k.f = "12";
    ASSERT_TRUE(db.kagit().ekle(k, false));
    EXPECT_EQ(durumlar(liste()), (std::vector<Durum>{Durum::yapildi, Durum::bilinmiyor, Durum::yapildi,
                                                    Durum::yapildi, Durum::yapildi, Durum::bilinmiyor}));
    // isGoster turns false although steps 2 and 6 still read "bilinmiyor", so those two do not
    // hold the guide open.
    EXPECT_FALSE(isGoster());
}

TEST_F(KullanimHelperTest, OrderLabelsTakeTheLanguageDigits)
{
    dil("ta");
    const Liste l = liste();
    ASSERT_EQ(l.size(), 6u);
    // Tamil digits start with zero at U+0BE6, so step 1 is written with U+0BE7 and step 6 with
    // U+0BEC. The closing bracket stays as it is.
    EXPECT_EQ(l[0]->siraAd, QString(QChar(0x0BE7)) + ")");
    EXPECT_EQ(l[5]->siraAd, QString(QChar(0x0BEC)) + ")");
    for (const auto& a : l[0]->altGruplar)
        EXPECT_TRUE(a->siraAd.isEmpty());
}

TEST_F(KullanimHelperTest, StudentStepAlternativesDependOnTurkish)
{
    // The underscore keeps this struct from hiding the alias Durum, which the status check in the
    // loop needs.
    struct Durum_ {
        const char* dil;
        std::vector<QString> adlar;
        std::vector<int64_t> ogreticiler;
    };
    // Turkish has one alternative more, id 45, placed in front of the shared 40, 177 and 42.
    // German stands for a language without rules of its own and gets the same as English.
    const std::vector<Durum_> durumlar_{
        {"tr", {"E-Okuldan Ekle", "From Excel"}, {45, 40, 177, 42}},
        {"en", {"From Excel"}, {40, 177, 42}},
        {"de", {"From Excel"}, {40, 177, 42}},
    };
    for (const auto& d : durumlar_) {
        dil(d.dil);
        const Liste l = liste();
        const auto& alt = l[0]->altGruplar;
        // Has to stop the test on a mismatch, because the loops below index alt by the expected
        // sizes.
        ASSERT_EQ(alt.size(), d.ogreticiler.size()) << d.dil;
        for (size_t i = 0; i < alt.size(); ++i) {
            EXPECT_EQ(alt[i]->ogreticiId, d.ogreticiler[i]) << d.dil;
            // Alternatives are not numbered: all have id 0, while the steps run from 1 to 6.
            EXPECT_EQ(alt[i]->id, 0);
            EXPECT_EQ(alt[i]->durum, Durum::yapilmadi);
        }
        // adlar holds just the leading names. For English one name is compared against three
        // alternatives, and the others are checked by tutorial id alone.
        for (size_t i = 0; i < d.adlar.size(); ++i)
            EXPECT_EQ(alt[i]->ad, d.adlar[i]) << d.dil;
    }
}

TEST(KullanimDilSinifi, LocaleChoosesTheVideoClass)
{
    // The address ends in the language code, so two languages sharing a class would give the same
    // link.
    for (const char* d : {"tr", "es", "ar", "fr", "pt", "id", "en"})
        DagitimAyar::setDeger(dagitim::kullanimVideosu(QLatin1String(d), QStringLiteral("sinavOlustur")),
                              QStringLiteral("https://video.example/") + QLatin1String(d));
    // The exam step's link tells the classes apart.
    auto link = [](const std::optional<Locale>& l) { return KullanimHelper::dilSinifi(l)->urlSinavOlustur(); };
    const QString tr = link(Locale("tr")), es = link(Locale("es")), ar = link(Locale("ar")), fr = link(Locale("fr")),
                  pt = link(Locale("pt")), id = link(Locale("id")), en = link(Locale("en"));
    const QStringList hepsi{tr, es, ar, fr, pt, id, en};
    // Seven distinct links show that no two languages share a class, which makes the comparisons
    // in the table below meaningful.
    EXPECT_EQ(QSet<QString>(hepsi.begin(), hepsi.end()).size(), 7);

    struct Durum_ {
        std::optional<Locale> locale;
        QString beklenen;
    };
    // The region does not matter and both separators are accepted: pt_BR gives pt, es-MX gives es.
    // Languages without a class, and a missing locale, fall back to English.
    const std::vector<Durum_> durumlar_{
        {Locale::parse("pt_BR"), pt}, {Locale::parse("es-MX"), es}, {Locale::parse("fr_CA"), fr},
        {Locale("in"), id},  // deprecated code of Indonesian
        {Locale("de"), en},  {Locale("he"), en}, {Locale("iw"), en}, {std::nullopt, en},
        {Locale::parse("tr_CY"), tr}, {Locale::parse("ar_EG"), ar},
    };
    for (const auto& d : durumlar_)
        EXPECT_EQ(link(d.locale), d.beklenen) << (d.locale ? qPrintable(d.locale->toString()) : "none");
    DagitimAyar::sifirla();
    // The link is read from the settings at the time of the call, so even Turkish is empty after
    // the reset.
    EXPECT_EQ(link(Locale("tr")), QString());
}

TEST(KullanimTemelVideo, TurkishHasItsOwnOthersShareOne)
{
    EXPECT_EQ(KullanimHelper::temelKullanimVideoUrl(Locale("tr")), QString()) << "none unless the deployment gives it";
    DagitimAyar::setDeger(dagitim::temelVideoTr, QStringLiteral("https://video.example/temel-tr"));
    DagitimAyar::setDeger(dagitim::temelVideoDiger, QStringLiteral("https://video.example/temel"));
    // tr_TR must select the Turkish video, so the language part decides and not the whole code.
    const QString tr = KullanimHelper::temelKullanimVideoUrl(Locale::parse("tr_TR"));
    const QString en = KullanimHelper::temelKullanimVideoUrl(Locale("en"));
    EXPECT_EQ(tr, "https://video.example/temel-tr");
    EXPECT_EQ(en, "https://video.example/temel");
    EXPECT_EQ(KullanimHelper::temelKullanimVideoUrl(Locale("de")), en);
    EXPECT_EQ(KullanimHelper::temelKullanimVideoUrl(std::nullopt), en);
    // Without the settings store the locale cannot be read: the other-languages video.
    GenelAyar::inst().sifirla();
    EXPECT_EQ(KullanimHelper::temelKullanimVideoUrl(), en);
    // No fixture cleans up here, and the two addresses would stay set for later tests.
    DagitimAyar::sifirla();
}

}
