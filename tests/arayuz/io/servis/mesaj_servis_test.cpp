#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"

#include "servis_test_ortami.h"
#include "test_ayar_ortami.h"

#include "destek/kosul_bekle.h"

#include <QTest>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t cihazNo = 4321;

class MesajServisTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        CihazData::inst().id = cihazNo;
        // The count belongs to the singleton and would otherwise carry over from the test before.
        MesajServis::inst().okunmamisMesajSayisi.set(0);
        MesajServis::setMesajDugmeGoster([this] { ++dugme; });
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it must be gone before the fixture is destroyed.
        MesajServis::setMesajDugmeGoster({});
        ServisTestOrtami::TearDown();
    }
    MesajServis& ms() { return MesajServis::inst(); }
    AyarServis& ayar() { return GenelAyar::inst().ayarServis(); }
    bool esle(bool tum = false)
    {
        auto t = ms().esle(tum);
        return QCoro::waitFor(t);
    }
    std::vector<std::shared_ptr<Mesaj>> kutu() { return GenelHiveServis::_mesaj().values(); }
    // Body of the last request for the given operation, or a null Json if there was none, which
    // makes a comparison fail without touching an empty optional.
    Json sonTalep(int islem)
    {
        const auto t = servis->talepler(MesajServis::sayfa, islem);
        return t.empty() || !t.back().d ? Json() : Json::parse(*t.back().d);
    }
    // An empty d makes a reply without data, which is a different case from a reply with an empty
    // text.
    void kural(int islem, int64_t m, std::optional<std::string> d)
    {
        SahteKural k;
        k.sayfa = MesajServis::sayfa;
        k.islem = islem;
        k.m = m;
        k.d = std::move(d);
        servis->kuralEkle(k);
    }

    TestAyarOrtami ortam;
    int dugme = 0;
};

} // namespace

TEST_F(MesajServisTest, SynchronisingStoresTheMakersMessagesOnceAndFetchesTheirFiles)
{
    const int64_t yazi = servis->makerMesajEkle(cihazNo, QStringLiteral("Merhaba"));
    const int64_t ekli = servis->makerMesajEkle(cihazNo, QStringLiteral("Form"), QStringLiteral("form.pdf"), "PDFBAYT");
    // Addressed to another device number, so it must not appear in the box below.
    servis->makerMesajEkle(cihazNo + 1, QStringLiteral("başka cihaz"));

    EXPECT_TRUE(esle());
    EXPECT_EQ(sonTalep(3), Json::parse(R"({"a":4321,"b":0})"));
    ASSERT_EQ(kutu().size(), 2u);  // only this device's messages
    EXPECT_EQ(kutu()[0]->id, yazi);
    EXPECT_EQ(kutu()[0]->yon, 1);
    EXPECT_EQ(kutu()[0]->okunmaUtc, 0);
    // Kept so that the last part can put a known since time back after the full fetch.
    const int64_t sonra = ayar().mesajSonEsitlemeUtc();
    EXPECT_GT(sonra, 0);

    // The download runs on its own; wait for it to land.
    kosulGerceklesene([&] { return GenelHiveServis::_mesajDosya().containsKey(ekli); }, 10000);
    auto d = ms().getMesajDosya(ekli);
    const auto dosya = QCoro::waitFor(d);
    ASSERT_TRUE(dosya);
    EXPECT_EQ(dosya->dosya, QByteArray("PDFBAYT"));

    // A full fetch sends 0 and updates the stored copies in place.
    EXPECT_TRUE(esle(true));
    EXPECT_EQ(sonTalep(3)["b"], 0);
    EXPECT_EQ(kutu().size(), 2u);
    EXPECT_EQ(servis->talepler(MesajServis::sayfa, 8).size(), 1u);  // the file is not fetched twice

    // Since-time mode sends the time of the last run.
    ayar().setMesajSonEsitlemeUtc(sonra);
    esle();
    EXPECT_EQ(sonTalep(3)["b"], sonra);
}

TEST_F(MesajServisTest, AnEmptyReplyIsFalseButMovesTheSinceTimeOn)
{
    // The clock is fixed so that the stored time can be compared exactly, and released straight
    // after the call. False here means that nothing new came, not that the call failed.
    ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1'800'000'000); });
    EXPECT_FALSE(esle());
    ZamanHelper::setSaat({});
    EXPECT_EQ(ayar().mesajSonEsitlemeUtc(), 1'800'000'000);
}

TEST_F(MesajServisTest, AFailedSynchronisationStoresNothingAndKeepsTheSinceTime)
{
    struct Durum {
        const char* ad;
        int64_t m;
        std::optional<std::string> d;
    };
    // The fourth case shows that a reply is checked as a whole before anything is stored: entry 7
    // is good, but "8" is text where a number belongs, so 7 is not kept either. The fifth fails on
    // a key whose value is not even stored.
    const Durum durumlar[] = {
        {"no data", 1, std::nullopt},
        {"not JSON", 1, "{kırık"},
        {"no list", 1, R"({"b":[]})"},
        {"wrong type in a later entry", 1, R"({"a":[{"a":7,"e":"iyi","d":1},{"a":"8"}]})"},
        {"unkept key of the wrong type", 1, R"({"a":[{"a":7,"h":"x"}]})"},
        {"refusal", 2, "reddedildi"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // An arbitrary known time, set again for each case; a failure must leave it so that the
        // next run asks for the same span again.
        ayar().setMesajSonEsitlemeUtc(55);
        kural(3, d.m, d.d);
        EXPECT_FALSE(esle());
        EXPECT_TRUE(kutu().empty());
        EXPECT_EQ(ayar().mesajSonEsitlemeUtc(), 55);
    }
    yerel->cevrimici = false;
    servis->talepleriTemizle();
    EXPECT_FALSE(esle());
    EXPECT_TRUE(servis->talepler(MesajServis::sayfa, 3).empty());
    // Synchronising offline is silent, whereas sending a message offline raises the warning once.
    EXPECT_EQ(yerel->internetUyarisi, 0);
}

TEST_F(MesajServisTest, AMessageSentOfflineIsKeptUnsentAndSentOnceLater)
{
    yerel->cevrimici = false;
    auto g = ms().mesajGonder(std::make_shared<Mesaj>(Mesaj::mesajOlustur(QStringLiteral("Yardım lütfen"))));
    std::shared_ptr<Mesaj> m = QCoro::waitFor(g);
    // Id 0 marks a message that the service has not accepted yet; it is stored all the same, so it
    // can be sent later.
    EXPECT_EQ(m->id, 0);
    EXPECT_EQ(yerel->internetUyarisi, 1);
    ASSERT_EQ(kutu().size(), 1u);

    yerel->cevrimici = true;
    // The stored object itself is sent again. The box must still hold one message afterwards, now
    // with the id from the service, not an unsent copy beside a sent one.
    auto t = ms().mesajGonder(kutu()[0]);
    m = QCoro::waitFor(t);
    EXPECT_GT(m->id, 0);
    ASSERT_EQ(kutu().size(), 1u);
    EXPECT_EQ(kutu()[0]->id, m->id);
    EXPECT_EQ(sonTalep(1), Json::parse(R"({"a":4321,"b":"Yardım lütfen","c":0,"d":0,"e":-1,"f":""})"));

    // A refusal leaves a new message unsent.
    kural(1, 2, "kapalı");
    auto r = ms().mesajGonder(std::make_shared<Mesaj>(Mesaj::mesajOlustur(QStringLiteral("ikinci"))));
    EXPECT_EQ(QCoro::waitFor(r)->id, 0);
    // The sent message and the refused one, which stays with id 0.
    EXPECT_EQ(kutu().size(), 2u);
}

TEST_F(MesajServisTest, SignedInCallsCarryTheTokenAndTheUserId)
{
    hesapAc(QStringLiteral("destek@okul.com"));
    auto k = KullaniciServis::inst().getKullaniciData();
    const KullaniciData kullanici = QCoro::waitFor(k);
    auto g = ms().mesajGonder(std::make_shared<Mesaj>(Mesaj::mesajOlustur(QStringLiteral("selam"))));
    QCoro::waitFor(g);
    const auto t = servis->talepler(MesajServis::sayfa, 1);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_TRUE(t[0].o);
    // The token travels beside the body in o, while the user's id is inside it as "d"; without an
    // account the same key was 0 in the test above.
    EXPECT_EQ(*t[0].o, kullanici.b.toStdString());
    EXPECT_EQ(sonTalep(1)["d"], kullanici.a);
    esle();
    ASSERT_TRUE(servis->talepler(MesajServis::sayfa, 3).back().o);
}

TEST_F(MesajServisTest, AnUploadedFileIsStoredWithItsMessage)
{
    auto g = ms().dosyaGonder(QStringLiteral("rapor.pdf"), "PDF");
    const auto m = QCoro::waitFor(g);
    ASSERT_TRUE(m);
    EXPECT_GT(m->id, 0);
    EXPECT_EQ(m->mesaj, QStringLiteral("rapor.pdf"));
    EXPECT_TRUE(m->isDosya());
    EXPECT_EQ(m->yon, 0);
    EXPECT_TRUE(m->isDosyaMevcut());
    EXPECT_EQ(servis->talepler(MesajServis::sayfa, 2).back().parcalar.size(), 2);

    // No id from the service: a negative unique one keys message and file alike.
    kural(2, 1, R"({"a":0,"b":10,"c":"x.pdf"})");
    // The reply is valid but its id is 0, which cannot serve as a key: a second such file would
    // take the place of the first.
    auto s = ms().dosyaGonder(QStringLiteral("x.pdf"), "X");
    const auto n = QCoro::waitFor(s);
    ASSERT_TRUE(n);
    EXPECT_LT(n->id, 0);
    EXPECT_TRUE(GenelHiveServis::_mesajDosya().containsKey(n->id));

    // A failed upload stores nothing.
    kural(2, 1, "bozuk");
    auto b = ms().dosyaGonder(QStringLiteral("y.pdf"), "Y");
    EXPECT_FALSE(QCoro::waitFor(b));
    // The two messages are those of the uploads above; the unreadable reply added none.
    EXPECT_EQ(kutu().size(), 2u);
}

TEST_F(MesajServisTest, ReadingStampsEveryIncomingMessageAndTheCountFollows)
{
    servis->makerMesajEkle(cihazNo, QStringLiteral("bir"));
    servis->makerMesajEkle(cihazNo, QStringLiteral("iki"));
    auto h = ms().esitleVeOkunmamisMesajSayisiniHesapla();
    QCoro::waitFor(h);
    EXPECT_EQ(ms().okunmamisMesajSayisi(), 2);
    // The button is shown when unread messages are found. The last count of this test is 0 and
    // must not show it again, so the number stays 1.
    EXPECT_EQ(dugme, 1);

    // Even when the receipt does not reach the service.
    SahteKural k;
    // Only the receipt fails. The messages must be stamped as read on the device regardless of
    // that.
    k.sayfa = MesajServis::sayfa;
    k.islem = 4;
    k.httpDurum = 500;
    servis->kurallariTemizle();
    servis->kuralEkle(k);
    auto o = ms().okundu();
    QCoro::waitFor(o);
    for (const auto& m : kutu())
        EXPECT_GT(m->okunmaUtc, 0);
    servis->kurallariTemizle();
    // Reading is repeated with the service answering again; the synchronisation that follows must
    // not turn the messages back into unread ones.
    auto tekrar = ms().okundu();
    QCoro::waitFor(tekrar);

    auto y = ms().esitleVeOkunmamisMesajSayisiniHesapla();
    QCoro::waitFor(y);
    EXPECT_EQ(ms().okunmamisMesajSayisi(), 0);
    EXPECT_EQ(dugme, 1);
}

TEST(MesajOzelDosyaIsleyiciTest, OnlyTheListedExtensionsAsWrittenAreSpecial)
{
    // Supplies the extension list; the two coroutines are empty because only isOzelDosya() is
    // tested.
    struct Isleyici : MesajOzelDosyaIsleyici {
        QStringList ozelDosyaUzantilari() const override { return {QStringLiteral("mvft"), QStringLiteral("mft")}; }
        QCoro::Task<void> isle(DosyaData) override { co_return; }
        QCoro::Task<std::optional<DosyaData>> verileriPaylas() override { co_return std::nullopt; }
    } isleyici;
    // Only the part after the last dot of the file name counts, so Form.mft.zip is a zip and a dot
    // in a folder name is ignored. Case matters, a name must stand before the dot, and paths with
    // either kind of slash are accepted.
    const std::pair<const char*, bool> durumlar[] = {
        {"/ev/Form.mft", true},   {"C:\\Belgeler\\a.mvft", true}, {"Form.mft.zip", false},
        {"Form.MFT", false},      {".mft", false},                {"mft", false},
        {"/klasor.mft/dosya", false},
    };
    for (const auto& [yol, beklenen] : durumlar)
        EXPECT_EQ(isleyici.isOzelDosya(QString::fromUtf8(yol)), beklenen) << yol;
}
