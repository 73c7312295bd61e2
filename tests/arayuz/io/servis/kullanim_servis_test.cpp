#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/servis/kullanim/kullanim_servis.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"

#include "servis_test_ortami.h"
#include "test_ayar_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// The ids carry the list test: the application reports states for 1 and 2 only, 3 stays
// unreported, and 11 sits below 1 to tell a child from a top-level entry.
const char* rehber = R"J([
  {"id": 1, "siraAd": "1)", "ad": "Okul ekle", "videoUrl": "https://v/1", "ogreticiId": 10,
   "altGruplar": [{"id": 11, "ad": "Elle", "altGruplar": []}]},
  {"id": 2, "siraAd": "2)", "ad": "Sınav oluştur", "altGruplar": []},
  {"id": 3, "ad": "Bilinmeyen", "altGruplar": []}
])J";

class KullanimServisTest : public ServisTestOrtami {
protected:
    // The language is fixed because it names the cache file and goes out in the request. The base
    // fixture is set up first, so these values are the last ones written.
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        FileHelper::setBelgelerKlasoru(belgeler.path());
        CihazData::inst().dil = QStringLiteral("tr");
        GenelAyar::inst().kullanimListesiFonksiyonu = {};
    }
    // The list test's callback captures a local counter by reference, while the settings object
    // outlives the test; it has to be dropped here even if an assertion ended the test early.
    void TearDown() override
    {
        GenelAyar::inst().kullanimListesiFonksiyonu = {};
        ServisTestOrtami::TearDown();
    }
    static KullanimServis& ks() { return KullanimServis::inst(); }
    // Waits for the coroutine in a nested event loop, so a test can read as straight-line code.
    bool kontrol()
    {
        auto t = ks().kontrolEt();
        return QCoro::waitFor(t);
    }
    std::vector<std::shared_ptr<KullanimData>> liste()
    {
        auto t = ks().getKullanimListe();
        return QCoro::waitFor(t);
    }
    QString yol(const QString& ad) const { return QDir(belgeler.path()).filePath(QStringLiteral("Kullanim/") + ad); }
    void yaz(const QString& ad, const QByteArray& metin)
    {
        // QFile creates a missing file but not a missing folder, so Kullanim/ is made first.
        // Opening with WriteOnly then empties an existing file, and a second yaz() replaces the
        // text.
        QDir().mkpath(QFileInfo(yol(ad)).path());
        QFile f(yol(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(metin);
    }
    // Gives a null Json when no request was made or the last one had no body, so a comparison
    // fails normally and no empty optional is dereferenced.
    Json sonTalep()
    {
        const auto t = servis->talepler(KullanimServis::sayfa, 1);
        return t.empty() || !t.back().d ? Json() : Json::parse(*t.back().d);
    }

    TestAyarOrtami ortam;
    // Constructed before SetUp() asks for its path and removed with the fixture, so a test starts
    // with no cached guide.
    QTemporaryDir belgeler;
};

} // namespace

TEST_F(KullanimServisTest, AFirstCheckFetchesTheGuideAndALaterOneKeepsIt)
{
    servis->kullanimRehberiAyarla(1, QStringLiteral("tr"), QString::fromUtf8(rehber));
    EXPECT_TRUE(kontrol());
    // No file exists yet, so "a" is 0; the second check below must send a value above 0.
    EXPECT_EQ(sonTalep(), Json::parse(R"({"a":0,"b":1,"c":"tr"})"));
    EXPECT_TRUE(kayit.loglar().size() >= 1);  // no cache yet
    QFile f(yol(QStringLiteral("tr.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(rehber));
    f.close();
    const QDateTime ilk = QFileInfo(f).lastModified();

    // Current copy: the reply's guide is empty, the file stays, still true.
    EXPECT_TRUE(kontrol());
    EXPECT_GT(sonTalep()["a"].get<int64_t>(), 0);
    // A new QFileInfo is built for this, because an existing one may answer from its cached times.
    EXPECT_EQ(QFileInfo(f).lastModified(), ilk);
}

// The device language as start-up sets it lives on the heap: a check must leave its share of
// it alone, or the text is freed while the device record still holds it.
TEST_F(KullanimServisTest, ACheckLeavesTheDeviceLanguageIntact)
{
    servis->kullanimRehberiAyarla(1, QStringLiteral("tr"), QString::fromUtf8(rehber));
    // fromLatin1() allocates a counted buffer. A QStringLiteral points to static data that is
    // never freed, so it could not show a lost share.
    CihazData::inst().dil = QString::fromLatin1(QByteArray("tr"));
    const QString kopya = CihazData::inst().dil;
    // The first round stores the guide and the second finds it current, so both paths are checked
    // for the language text.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(kontrol());
        // Two holders, so the text is shared, not owned by one of them alone.
        EXPECT_FALSE(kopya.isDetached());
        EXPECT_EQ(CihazData::inst().dil, QStringLiteral("tr"));
    }
    EXPECT_EQ(sonTalep()["c"], "tr");
}

TEST_F(KullanimServisTest, FailuresAreSilentAndKeepTheCache)
{
    // Each failing case starts from this existing file and must leave its two bytes as they are.
    yaz(QStringLiteral("tr.json"), "[]");
    struct Durum {
        const char* ad;
        int64_t m;
        std::optional<std::string> d;
        int http;
    };
    // Three different layers fail: the reply's own code, the HTTP status, and a body that parses
    // but holds a number where the guide's text belongs.
    const Durum durumlar[] = {
        {"code 2", 2, "hata", 200},
        {"server error", 1, std::nullopt, 503},
        {"guide not a text", 1, R"({"a":5})", 200},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SahteKural k;
        k.sayfa = KullanimServis::sayfa;
        k.m = d.m;
        k.d = d.d;
        k.httpDurum = d.http;
        servis->kuralEkle(k);
        kayit.temizle();
        EXPECT_FALSE(kontrol());
        EXPECT_TRUE(kayit.hatalar().isEmpty());
        QFile f(yol(QStringLiteral("tr.json")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("[]"));
    }
    yerel->cevrimici = false;
    // Earlier requests are forgotten, so the empty list below proves that the offline check sent
    // nothing.
    servis->talepleriTemizle();
    EXPECT_FALSE(kontrol());
    EXPECT_TRUE(servis->talepler().empty());
}

TEST_F(KullanimServisTest, AnEmptyLanguageUsesTheUnknownFile)
{
    // Without a language there is no name for the file, and bilinmiyor.json is used. The guide is
    // registered under the same empty language.
    CihazData::inst().dil.clear();
    servis->kullanimRehberiAyarla(1, QString(), QStringLiteral("[]"));
    EXPECT_TRUE(kontrol());
    EXPECT_TRUE(QFileInfo::exists(yol(QStringLiteral("bilinmiyor.json"))));
}

TEST_F(KullanimServisTest, TheListTakesTheApplicationsStatesByTopLevelId)
{
    yaz(QStringLiteral("tr.json"), rehber);
    int cagri = 0;
    GenelAyar::inst().kullanimListesiFonksiyonu = [&cagri]() -> QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> {
        ++cagri;
        auto bir = std::make_shared<KullanimData>();
        bir->id = 1;
        bir->durum = GerceklesmeDurumType::yapildi;
        auto iki = std::make_shared<KullanimData>();
        iki->id = 2;
        iki->durum = GerceklesmeDurumType::yapilmadi;
        std::vector<std::shared_ptr<KullanimData>> l{bir, iki};
        co_return l;
    };
    const auto l = liste();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(cagri, 1);
    EXPECT_EQ(l[0]->durum, GerceklesmeDurumType::yapildi);
    EXPECT_EQ(l[0]->ad, QStringLiteral("Okul ekle"));
    EXPECT_EQ(l[0]->ogreticiId, 10);
    ASSERT_EQ(l[0]->altGruplar.size(), 1u);
    // The child stays yapilmadi although its parent is yapildi: a state is matched by top-level id
    // and is not passed down. Entry 3, which the callback leaves out, becomes bilinmiyor.
    EXPECT_EQ(l[0]->altGruplar[0]->durum, GerceklesmeDurumType::yapilmadi);
    EXPECT_EQ(l[1]->durum, GerceklesmeDurumType::yapilmadi);
    EXPECT_EQ(l[2]->durum, GerceklesmeDurumType::bilinmiyor);

    // An empty file: nothing, and the application's list is not asked.
    yaz(QStringLiteral("tr.json"), "");
    EXPECT_TRUE(liste().empty());
    EXPECT_EQ(cagri, 1);
}

TEST_F(KullanimServisTest, ABrokenCacheGivesWhatWasReadBeforeTheFault)
{
    struct Durum {
        const char* ad;
        const char* metin;
        size_t adet;
    };
    // Entries are taken one by one until the first bad one. In the fourth case id 1 is complete
    // and id 2 has no altGruplar, so one entry remains; text that does not parse gives none.
    const Durum durumlar[] = {
        {"no file", nullptr, 0},
        {"not JSON", "[{\"id\":1,", 0},
        {"not a list", R"({"id":1})", 0},
        {"second lacks altGruplar", R"([{"id":1,"altGruplar":[]},{"id":2}])", 1},
        {"wrong type", R"([{"id":"1","altGruplar":[]}])", 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Removed first, because a null metin stands for the case with no file at all.
        QFile::remove(yol(QStringLiteral("tr.json")));
        if (d.metin)
            yaz(QStringLiteral("tr.json"), d.metin);
        kayit.temizle();
        EXPECT_EQ(liste().size(), d.adet);
        EXPECT_FALSE(kayit.loglar().isEmpty());
    }
}

TEST(KullanimDataTest, WritesTheSixKeysInOrderAndReadsThemBack)
{
    const auto k = KullanimData::fromJson(Json::parse(R"({"ad":"x","altGruplar":[{"id":5,"altGruplar":[]}],"id":7})"));
    // Compared as text, so the key order counts. The input has "ad" before "id" and lacks most
    // keys; the output starts with id and fills the gaps with "" or 0. altGruplar has no such
    // default: null throws.
    EXPECT_EQ(k->toJson().dump(),
              R"({"id":7,"siraAd":"","ad":"x","videoUrl":"","ogreticiId":0,"altGruplar":[{"id":5,"siraAd":"","ad":"","videoUrl":"","ogreticiId":0,"altGruplar":[]}]})");
    EXPECT_THROW(KullanimData::fromJson(Json::parse(R"({"id":1,"altGruplar":null})")), std::invalid_argument);
}
