#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "servis_test_ortami.h"
#include "test_ayar_ortami.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

class OgreticiKontrolServisTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        // The folder is set before any check can open the database, so the tables are created in
        // this test's own directory.
        Veritabani::setVeritabaniKlasoru(vtKlasor.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        TercihBaglantisi::set({}, {});
        CihazData::inst().id = 77;
        CihazData::inst().cihazType = 5;
        CihazData::inst().dil = QStringLiteral("tr");
        CihazData::inst().surum = QStringLiteral("6.2.0");
        // The count lives in the singleton and would carry over between tests.
        os().yeniOgeSayisi.set(0);
    }
    void TearDown() override
    {
        // Closed while its folder still exists: vtKlasor is a member, so it is removed only after
        // TearDown().
        vs().kapat();
        ServisTestOrtami::TearDown();
    }
    static OgreticiKontrolServis& os() { return OgreticiKontrolServis::inst(); }
    static VeritabaniSistem& vs() { return VeritabaniSistem::inst(); }
    AyarServis& ayar() { return GenelAyar::inst().ayarServis(); }
    // With tum set, the check asks from 0 whatever since time is stored.
    bool kontrol(bool tum = false)
    {
        auto t = os().kontrolEt(tum);
        return QCoro::waitFor(t);
    }
    Json sonTalep()
    {
        const auto t = servis->talepler(OgreticiKontrolServis::sayfa, 1);
        return t.empty() || !t.back().d ? Json() : Json::parse(*t.back().d);
    }
    // The first number is the kind: 3 a group, 0 a catalogue item, 2 a step, 1 a picture; the
    // second is the id. Steps 20 and 21 name item 10 in "f". Items 11 and 21 leave out most keys,
    // so the defaults are used too.
    void katalog()
    {
        servis->ogreticiOgeEkle(3, 1, R"({"a":1,"b":5,"c":0,"d":0,"e":"","f":"Başlangıç","g":1})");
        servis->ogreticiOgeEkle(0, 10, R"({"a":10,"b":5,"c":0,"d":4,"e":"","f":1,"g":"Kağıt okuma","h":"Kamerayla","k":"6.2.0","l":"","m":3,"n":2,"o":"ek"})");
        servis->ogreticiOgeEkle(0, 11, R"({"a":11,"f":1,"g":"Raporlar","k":"6.1.7"})");
        servis->ogreticiOgeEkle(2, 20, R"({"a":20,"b":5,"f":10,"g":30,"h":1})");
        servis->ogreticiOgeEkle(2, 21, R"({"a":21,"f":10,"g":0,"h":2})");
        servis->ogreticiOgeEkle(1, 30, R"({"a":30,"b":1,"c":2,"d":1,"e":"","f":"resim","g":"","h":"","k":2})");
    }
    void kural(int m, std::optional<std::string> d, int http = 200)
    {
        SahteKural k;
        k.sayfa = OgreticiKontrolServis::sayfa;
        k.islem = 1;
        k.m = m;
        k.d = std::move(d);
        k.httpDurum = http;
        servis->kuralEkle(k);
    }

    TestAyarOrtami ortam;
    QTemporaryDir vtKlasor;
};

} // namespace

TEST_F(OgreticiKontrolServisTest, TheCatalogueFillsTheSystemDatabaseAndTheSinceTimeFollows)
{
    katalog();
    // A fixed clock makes the stored since time exact, and the next check must send the same
    // number.
    ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1'800'000'000); });
    EXPECT_TRUE(kontrol());
    ZamanHelper::setSaat({});
    EXPECT_EQ(sonTalep(), Json::parse(R"({"a":0,"b":1,"c":5,"d":"tr","e":"6.2.0"})"));
    EXPECT_EQ(ayar().ogreticiSonKontrolUtc(), 1'800'000'000);

    EXPECT_EQ(vs().ogretici().kayitSayisi(), 2);
    const auto okuma = vs().ogretici().getirFromUid(10, false);
    ASSERT_TRUE(okuma);
    // The columns do not use the letters of the reply. For item 10 the 4 sent under "d" is
    // expected in l, the 2 under "n" in k, and the version under "k" in f.
    EXPECT_EQ(okuma->c, 1);
    EXPECT_EQ(okuma->d, QStringLiteral("Kağıt okuma"));
    EXPECT_EQ(okuma->f, QStringLiteral("6.2.0"));
    EXPECT_EQ(okuma->l, 4);
    EXPECT_EQ(okuma->k, 2);
    EXPECT_EQ(vs().ogreticiAdim().listeleFromOgretici(10).size(), 2u);
    EXPECT_EQ(vs().ogreticiGrup().kayitSayisi(), 1);
    const auto resim = vs().ogreticiResim().getirFromUid(30, false);
    ASSERT_TRUE(resim);
    EXPECT_EQ(resim->e, QStringLiteral("resim"));
    EXPECT_EQ(resim->c, 1);
    EXPECT_EQ(resim->d, 2);

    // A later check asks from the last success; a full one from 0.
    EXPECT_TRUE(kontrol());
    EXPECT_EQ(sonTalep()["a"], 1'800'000'000);
    EXPECT_TRUE(kontrol(true));
    EXPECT_EQ(sonTalep()["a"], 0);
}

TEST_F(OgreticiKontrolServisTest, DeletionsRemoveTheirKindOnly)
{
    katalog();
    ASSERT_TRUE(kontrol());
    // Each deletion gives an id and a kind. Step 21 goes, as its kind is 2; id 10 comes with kind
    // 7, which is not that of the catalogue items, so item 10 stays.
    kural(1, R"({"a":[],"b":[],"c":[],"d":[],"e":[{"a":21,"b":2},{"a":10,"b":7}]})");
    EXPECT_TRUE(kontrol());
    EXPECT_EQ(vs().ogreticiAdim().listeleFromOgretici(10).size(), 1u);
    EXPECT_TRUE(vs().ogretici().getirFromUid(10, false));
}

// A failed check says why: the service's own text, or the catalogue's with the cause. The
// start-up check, which nobody asked for, says each text once while the program runs.
TEST_F(OgreticiKontrolServisTest, AFailedCheckShowsTheErrorAndChangesNothing)
{
    const DilGenel& g = DilGenel::inst();
    // Built from the current language's texts, so the expectation holds in any language.
    const QString olamadi = g.islemGerceklestirilemedi() + QLatin1Char(' ') + g.sunucuIstegiReddetti();
    struct Durum {
        const char* ad;
        int m;
        std::optional<std::string> d;
        int http;
        QString gosterilen;   // empty: only logged
    };
    // A refusal is shown in the service's own words if it has any, otherwise in the catalogue's,
    // with the HTTP status added when that is the cause. The last three replies arrive but have
    // the wrong shape, and these are only logged.
    const Durum durumlar[] = {
        {"refusal with text", 2, "bakımda", 200, QStringLiteral("bakımda")},
        {"other code without text", 5, std::nullopt, 200, olamadi},
        {"server error", 1, std::nullopt, 500, olamadi + QStringLiteral(" (HTTP 500)")},
        {"list e missing", 1, R"({"a":[{"a":99,"g":"yeni"}],"b":[],"c":[],"d":[]})", 200, {}},
        {"unkept key of the wrong type", 1, R"({"a":[{"a":99,"b":"x"}],"b":[],"c":[],"d":[],"e":[]})", 200, {}},
        {"not an object", 1, "[]", 200, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A known time for each case; it must survive, or the changes missed by the failed check
        // would not be asked for again.
        ayar().setOgreticiSonKontrolUtc(123);
        kayit.temizle();
        kural(d.m, d.d, d.http);
        EXPECT_FALSE(kontrol());
        EXPECT_EQ(ayar().ogreticiSonKontrolUtc(), 123);
        EXPECT_EQ(kayit.hatalar(), d.gosterilen.isEmpty() ? QStringList{} : QStringList{d.gosterilen});
        if (d.gosterilen.isEmpty()) {
            bool loglandi = false;
            // The place is searched for among all the records, because other entries may have been
            // logged as well.
            for (const auto& k : kayit.kayitlar)
                loglandi |= k.konum == QStringLiteral("OgreticiKontrolServis->dosyaIndir");
            EXPECT_TRUE(loglandi);
        }
        // A check can fail before the database has been opened, and then there is no table to look
        // in. Item 99 comes in two of the faulty replies and must not have been stored.
        if (vs().isAcik()) {
            EXPECT_FALSE(vs().ogretici().getirFromUid(99, false));
        }
    }
    // The start-up check: once for its cause, however often it fails so.
    kayit.temizle();
    for (int i = 0; i < 2; ++i) {
        kural(1, std::nullopt, 500);
        // The second argument marks the start-up check. The same text was already shown by a check
        // that was asked for, yet it appears once more here, so only start-up checks count towards
        // saying it once.
        auto t = os().kontrolEt(false, true);
        EXPECT_FALSE(QCoro::waitFor(t));
    }
    EXPECT_EQ(kayit.hatalar(), QStringList{olamadi + QStringLiteral(" (HTTP 500)")});
    // Offline: silent.
    kayit.temizle();
    yerel->cevrimici = false;
    EXPECT_FALSE(kontrol());
    EXPECT_TRUE(kayit.gosterilenler().isEmpty());
}

TEST_F(OgreticiKontrolServisTest, AReplyWithoutDataIsAnEmptyCatalogue)
{
    // Code 1 without a body succeeds and moves the since time, unlike a body with a list missing,
    // which fails above.
    kural(1, std::nullopt);
    EXPECT_TRUE(kontrol());
    EXPECT_GT(ayar().ogreticiSonKontrolUtc(), 0);
}

TEST_F(OgreticiKontrolServisTest, TheNewItemsCountFollowsTheSeenVersion)
{
    katalog();
    // With items 10 and 11 of the catalogue this gives three items of version 6.2.0 and one of
    // 6.1.7. Having seen 6.2.0 leaves 0 new; having seen 6.1.7 leaves 3.
    servis->ogreticiOgeEkle(0, 12, R"({"a":12,"f":1,"g":"Üç","k":"6.2.0"})");
    servis->ogreticiOgeEkle(0, 13, R"({"a":13,"f":1,"g":"Dört","k":"6.2.0"})");

    TercihBaglantisi::yaz(OgreticiKontrolServis::yenilikGorulenSurumAnahtari, QStringLiteral("6.2.0"));
    ASSERT_TRUE(kontrol());
    EXPECT_EQ(os().yeniOgeSayisi(), 0);

    TercihBaglantisi::yaz(OgreticiKontrolServis::yenilikGorulenSurumAnahtari, QStringLiteral("6.1.7"));
    ASSERT_TRUE(kontrol());
    EXPECT_EQ(os().yeniOgeSayisi(), 3);

    // Stores the device's version as the one seen and clears the count at once, with no further
    // check.
    auto g = os().yeniliklerGoruldu();
    QCoro::waitFor(g);
    EXPECT_EQ(os().yeniOgeSayisi(), 0);
    EXPECT_EQ(TercihBaglantisi::oku(OgreticiKontrolServis::yenilikGorulenSurumAnahtari)->toString(),
              QStringLiteral("6.2.0"));
}

TEST_F(OgreticiKontrolServisTest, PicturesAreCachedPerLanguage)
{
    servis->ogreticiResimEkle(42, QStringLiteral("tr"), "TR-PNG");
    servis->ogreticiResimEkle(42, QStringLiteral("en"), "EN-PNG");
    // os() is static, so the lambda needs no capture.
    auto resim = [](int64_t id) {
        auto t = os().getOgreticiResim(id);
        return QCoro::waitFor(t);
    };
    EXPECT_EQ(resim(42), QByteArray("TR-PNG"));
    EXPECT_EQ(resim(42), QByteArray("TR-PNG"));
    EXPECT_EQ(servis->talepler(OgreticiKontrolServis::sayfa, 2).size(), 1u);
    // The key is the id followed by the language, 42 and tr giving 42tr. Changing the language
    // therefore asks the service again and leaves the earlier picture in the box.
    EXPECT_TRUE(GenelHiveServis::_ogreticiResim().containsKey(QStringLiteral("42tr")));

    CihazData::inst().dil = QStringLiteral("en");
    EXPECT_EQ(resim(42), QByteArray("EN-PNG"));
    EXPECT_EQ(servis->talepler(OgreticiKontrolServis::sayfa, 2).size(), 2u);
    EXPECT_TRUE(GenelHiveServis::_ogreticiResim().containsKey(QStringLiteral("42tr")));

    // Not on the service: nothing, and nothing stored.
    EXPECT_FALSE(resim(43));
    EXPECT_FALSE(GenelHiveServis::_ogreticiResim().containsKey(QStringLiteral("43en")));
}
