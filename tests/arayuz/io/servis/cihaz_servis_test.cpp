/*
 * Drives device registration and checking against a fake service and fake local storage supplied
 * by the test fixture. A check without a usable number registers the device; with one it asks the
 * service to confirm it, and the reply decides whether the number stays, is replaced or the user
 * is signed out. Rules given to kuralEkle shape the replies, so they must be added before the call
 * they are meant for. The service and CihazData are shared objects reached through inst(), which
 * is why the fixture sets the device fields before each of its tests. The tests without the
 * fixture cover text formats and version comparison.
 */
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/cihaz/dto/cihaz_dto.h"
#include "arayuz/io/servis/cihaz/surum_data.h"

#include "arayuz/ayar/dil/dil_genel.h"

#include "servis_test_ortami.h"

#include <QElapsedTimer>
#include <QTimer>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

class CihazServisTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        CihazData& c = CihazData::inst();
        c.uygulamaId = 1;
        c.cihazType = 5;
        c.cihazUid = c.getCihazId();   // what init finds on this machine
        c.dil = QStringLiteral("tr_TR");
        c.surum = QStringLiteral("6.1.8");
    }
    bool kontrol()
    {
        auto k = CihazServis::inst().kontrolEt();
        return QCoro::waitFor(k);
    }
    int64_t kayitliNumara() { return CihazServis::inst()._getLocaldeKayitliCihazId(); }
    // Returns the payload of the latest request to page 1 with this operation, or a null Json if
    // there was none. Operation 1 is the registration and 2 the check.
    Json sonVeri(int islem)
    {
        const auto t = servis->talepler(1, islem);
        return t.empty() ? Json() : Json::parse(*t.back().d);
    }
};

} // namespace

TEST_F(CihazServisTest, FirstStartRegistersAndTheNextOnlyChecks)
{
    EXPECT_TRUE(kontrol());
    ASSERT_EQ(servis->talepler(1, 1).size(), 1u);
    const Json kayit = sonVeri(1);
    EXPECT_EQ(kayit["a"], 0);
    EXPECT_EQ(kayit["c"], CihazData::inst().cihazUid.toStdString());
    EXPECT_EQ(servis->talepler(1, 1)[0].o, std::nullopt);
    const int64_t numara = CihazData::inst().id;
    EXPECT_GT(numara, 0);
    // Stored enciphered, with the uid it was obtained for.
    ASSERT_TRUE(yerel->cihaz);
    EXPECT_NE(yerel->cihaz->sifreliNumara, QString::number(numara));
    EXPECT_EQ(yerel->cihaz->uid, CihazData::inst().cihazUid);
    EXPECT_EQ(kayitliNumara(), numara);

    // The next start: init reads the number, the check confirms it.
    CihazData::inst().id = 0;
    auto i = CihazServis::inst().init(1);
    QCoro::waitFor(i);
    EXPECT_EQ(CihazData::inst().id, numara);
    EXPECT_TRUE(kontrol());   // joins the check that init started
    EXPECT_EQ(servis->talepler(1, 1).size(), 1u);
    EXPECT_GE(servis->talepler(1, 2).size(), 1u);
    EXPECT_EQ(sonVeri(2)["b"], numara);
}

TEST_F(CihazServisTest, WithoutAConnectionNothingIsStored)
{
    SahteKural k;
    // A refused registration must leave no trace: the id stays 0 and no record is written, so a
    // later check starts from the beginning.
    k.httpDurum = 503;
    k.adet = -1;
    servis->kuralEkle(k);
    EXPECT_FALSE(kontrol());
    EXPECT_EQ(CihazData::inst().id, 0);
    EXPECT_FALSE(yerel->cihaz);
}

TEST_F(CihazServisTest, AnotherUidRegistersAnewAndOverwritesTheRecord)
{
    ASSERT_TRUE(kontrol());
    const int64_t eski = CihazData::inst().id;
    // The stored number was obtained for another uid and no longer counts, although it deciphers
    // correctly. The check registers again and overwrites the one record.
    CihazData::inst().cihazUid = QStringLiteral("1BASKADISK");
    EXPECT_TRUE(kontrol());
    EXPECT_EQ(servis->talepler(1, 1).size(), 2u);
    EXPECT_NE(CihazData::inst().id, eski);
    EXPECT_EQ(yerel->cihaz->uid, QStringLiteral("1BASKADISK"));
    EXPECT_EQ(kayitliNumara(), CihazData::inst().id);
}

TEST_F(CihazServisTest, CheckReplies)
{
    struct Durum {
        const char* ad;
        int64_t m;
        std::optional<std::string> d;
        bool yeniKayit;
    };
    // Code 1 with data confirms the number. Code 10, or code 1 without data, leads to a new
    // registration, while a message from the service (code 2) does not. The check reports success
    // in all four cases.
    const Durum durumlar[] = {
        {"known", 1, "{}", false},
        {"unknown device", 10, "{}", true},
        {"no data", 1, std::nullopt, true},
        {"server message", 2, "bakım", false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(kontrol());   // registered
        // Taken after the device is registered, so only registrations caused by the rule below are
        // counted.
        const size_t once = servis->talepler(1, 1).size();
        SahteKural k;
        k.sayfa = 1;
        k.islem = 2;
        k.m = d.m;
        k.d = d.d;
        servis->kuralEkle(k);
        EXPECT_TRUE(kontrol());
        EXPECT_EQ(servis->talepler(1, 1).size(), once + (d.yeniKayit ? 1 : 0));
    }
}

TEST_F(CihazServisTest, Code11SignsOutWithoutAnotherCheckAndGoesToWelcome)
{
    ASSERT_TRUE(kontrol());
    hesapAc(QStringLiteral("ogretmen@okul.com"));
    // The next check of this device is answered with the sign-out. That still counts as a
    // completed check, so kontrol returns true while the account and the device record are
    // removed.
    servis->cihazCikisIsaretle(CihazData::inst().id);
    const size_t kontroller = servis->talepler(1, 2).size();
    EXPECT_TRUE(kontrol());
    EXPECT_EQ(servis->talepler(1, 2).size(), kontroller + 1);   // no second check from the sign-out
    EXPECT_EQ(yerel->karsilama, 1);
    EXPECT_EQ(yerel->veriSilme, 1);
    EXPECT_FALSE(yerel->cihaz);
    auto g = KullaniciServis::inst().isGirisYapilmis();
    EXPECT_FALSE(QCoro::waitFor(g));
}

TEST_F(CihazServisTest, RegistrationRepliesThatStoreNothingOrZero)
{
    SahteKural bozuk;
    bozuk.sayfa = 1;
    bozuk.islem = 1;
    bozuk.m = 2;
    bozuk.d = "sunucu hatası";
    servis->kuralEkle(bozuk);
    EXPECT_FALSE(kontrol());
    EXPECT_FALSE(yerel->cihaz);

    SahteKural bos;
    bos.sayfa = 1;
    bos.islem = 1;
    bos.m = 1;
    // The reply succeeds but carries no number, which reads as 0. That is not an error, so the
    // check returns true with the id still 0.
    bos.d = "{}";
    servis->kuralEkle(bos);
    EXPECT_TRUE(kontrol());
    EXPECT_EQ(CihazData::inst().id, 0);
    // Number 0 means the next check registers again.
    EXPECT_TRUE(kontrol());
    // One refused, one answered without a number and one more because the number was 0.
    EXPECT_EQ(servis->talepler(1, 1).size(), 3u);
}

TEST_F(CihazServisTest, ChecksAreSerialised)
{
    SahteKural yavas;
    yavas.sayfa = 1;
    yavas.islem = 1;
    yavas.m = 1;
    yavas.d = R"({"a":77,"c":0})";
    // The delay keeps the first check unfinished while the second begins. Without serialising,
    // both would see no number and register, giving two requests.
    yavas.gecikmeMs = 300;
    servis->kuralEkle(yavas);
    auto a = CihazServis::inst().kontrolEt();
    auto b = CihazServis::inst().kontrolEt();
    EXPECT_TRUE(QCoro::waitFor(a));
    EXPECT_TRUE(QCoro::waitFor(b));
    EXPECT_EQ(servis->talepler(1, 1).size(), 1u);
    EXPECT_EQ(CihazData::inst().id, 77);
}

TEST_F(CihazServisTest, AStoredNumberThatDoesNotDecipherCountsAsZero)
{
    yerel->cihaz = ServisYerel::CihazKaydi{QStringLiteral("bozuk"), QStringLiteral("1SERI42")};
    EXPECT_EQ(kayitliNumara(), 0);
    // This one deciphers properly, but to "12a". The whole text has to be a number; reading only
    // the leading 12 would give a wrong device.
    yerel->cihaz = ServisYerel::CihazKaydi{yerel->sifrele(QStringLiteral("12a")), QStringLiteral("1SERI42")};
    EXPECT_EQ(kayitliNumara(), 0);
}

TEST_F(CihazServisTest, LanguageFileUpload)
{
    ASSERT_TRUE(kontrol());
    auto g = CihazServis::inst().dildosyasiGonder(QStringLiteral("tr.json"), R"({"tamam":"Tamam"})");
    EXPECT_TRUE(QCoro::waitFor(g));
    const auto t = servis->talepler(1, 12);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(Json::parse(*t[0].d)["a"], CihazData::inst().id);
    EXPECT_EQ(t[0].parcalar.value(1).dosyaAdi, "tr.json");
    SahteKural k;
    k.yolSonu = "/DosyaYukle";
    // The upload itself goes through, but a code other than 1 in the reply makes the result false.
    k.m = 3;
    k.d = "{}";
    servis->kuralEkle(k);
    auto g2 = CihazServis::inst().dildosyasiGonder(QStringLiteral("tr.json"), "{}");
    EXPECT_FALSE(QCoro::waitFor(g2));
}

TEST(CihazKontrolTalepDto, LanguageTag)
{
    struct Durum {
        const char *dil, *sistem, *beklenen;
    };
    // A language that already has a region is kept. A bare one takes what follows the language in
    // the system tag: "tr" with "de_DE" gives "tr_DE", and with "en" there is nothing to take.
    for (const Durum& d : {Durum{"tr_TR", "de_DE", "tr_TR"}, Durum{"tr", "de_DE", "tr_DE"}, Durum{"tr", "en", "tr"},
                           Durum{"sr", "sr_Latn_RS", "sr_Latn_RS"}}) {
        EXPECT_EQ(CihazKontrolTalepDto::dilEtiketi(QString::fromLatin1(d.dil), QString::fromLatin1(d.sistem)),
                  QString::fromLatin1(d.beklenen));
    }
}

TEST(CihazDto, KeysInOrder)
{
    CihazData c;
    c.uygulamaId = 1;
    c.cihazUid = QStringLiteral("1X");
    c.cihazType = 5;
    // The comparison is on text, so the order of the keys and the presence of empty fields matter
    // as well as the values.
    EXPECT_EQ(CihazDto::getLocalCihazDto(c).getJson(),
              R"({"a":0,"b":1,"c":"1X","d":5,"e":"","f":"","g":"","h":"","j":0,"k":0,"m":0,"n":"","o":""})");
    c.id = 99999999;
    EXPECT_EQ(CihazKontrolTalepDto::getCihazKontrolDto(c, 1234567890123).getJson(),
              R"({"a":1234567890123,"b":99999999,"c":5,"d":1,"e":"","g":"","h":""})");
}

TEST(CihazData, SystemSummaryAndVersionNumber)
{
    // Memory is divided by 1000 and trailing zeros are dropped down to one decimal: 16384 gives
    // 16.384, 32000 gives 32.0 and 8100 gives 8.1.
    EXPECT_EQ(CihazData::cihazDetayYaz(QStringLiteral("Windows 10 Pro"), 0, 0, 16384), QStringLiteral("OS:Windows 10 Pro SP:0.0 MEM:16.384"));
    EXPECT_EQ(CihazData::cihazDetayYaz(QStringLiteral("W"), 1, 2, 32000), QStringLiteral("OS:W SP:1.2 MEM:32.0"));
    EXPECT_EQ(CihazData::cihazDetayYaz(QStringLiteral("W"), 0, 0, 8100), QStringLiteral("OS:W SP:0.0 MEM:8.1"));
    CihazData c;
    c.surum = QStringLiteral("6.1.0");
    EXPECT_EQ(c.getSurumSayi(), 610);
    c.surum.clear();
    EXPECT_EQ(c.getSurumSayi(), 0);
    EXPECT_EQ(CihazType::ad(5), QStringLiteral("windows"));
    EXPECT_EQ(CihazType::ad(0), QStringLiteral("bilinmiyor"));
}

TEST(SurumData, ComparesPlaceByPlace)
{
    struct Durum {
        const char *mevcut, *son;
        bool yeni;
    };
    // Places are compared as numbers from the left and the first difference decides, so 6.10.0 is
    // newer than 6.2.0 although it sorts lower as text. A missing place acts as 0, and the x in
    // "6.x.1" does not hide the 1 after it.
    const Durum durumlar[] = {
        {"6.2.0", "6.10.0", true}, {"6.2.0", "5.3.0", false}, {"6.1", "6.1.1", true}, {"6.1.0", "6.1.0", false},
        {"6.0.0", "6.x.1", true},  {"6.1.10", "6.2.0", true}, {"6.2.0", "6.1.10", false}, {"6.1.1", "6.1", false},
        {"", "1", true},           {"1.0", "", false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(SurumData::isYeniSurumVar(QString::fromLatin1(d.mevcut), QString::fromLatin1(d.son)), d.yeni)
            << d.mevcut << " -> " << d.son;
}

// Nobody asked for the registration: its failure is said once for each cause while the program
// runs, with the cause, without the unavailable dialog, and the retries stay quiet.
TEST_F(CihazServisTest, AFailedRegistrationIsSaidAndTriedAgainUntilItWorks)
{
    CihazServis::setYenidenDenemeAraligi(std::chrono::milliseconds(50));
    // Three refusals (a check of nothing registers at once), then the service answers.
    SahteKural k;
    k.httpDurum = 503;
    k.sayfa = 1;
    k.adet = 3;
    servis->kuralEkle(k);
    auto i = CihazServis::inst().init(1);
    QCoro::waitFor(i);
    // numara() returns a function, called here at once. It reads the current number at each call,
    // so it gives 0 now and the new number after the registration.
    EXPECT_EQ(CihazServis::inst().numara()(), 0);
    const bool kaydoldu = [&] {
        QElapsedTimer t;
        t.start();
        // Retries and replies need a running event loop, so it is turned in short steps. The limit
        // of five seconds makes a registration that never succeeds fail the test instead of
        // hanging it.
        while (CihazData::inst().id == 0 && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return CihazData::inst().id > 0;
    }();
    EXPECT_TRUE(kaydoldu);
    // Three refused attempts and the one that succeeded; the message list below still holds a
    // single entry.
    EXPECT_EQ(servis->talepler(1, 1).size(), 4u);
    const QString metin = DilGenel::inst().servislerGeciciOlarakKullanilamiyor() + QLatin1Char(' ') +
                          DilGenel::inst().sunucuIstegiReddetti() + QStringLiteral(" (HTTP 503)");
    EXPECT_EQ(kayit.gosterilenler(), QStringList{metin});
    EXPECT_TRUE(dialoglar->istekler().empty());
    EXPECT_EQ(CihazServis::inst().numara()(), CihazData::inst().id);
    EXPECT_EQ(kayitliNumara(), CihazData::inst().id);

    // A new start (a sign-in goes through the welcome screen again) meets the same cause: quiet;
    // another cause is said once.
    CihazData::inst().id = 0;
    yerel->cihaz.reset();
    k.adet = 2;
    servis->kuralEkle(k);
    k.httpDurum = 500;
    servis->kuralEkle(k);
    auto ikinci = CihazServis::inst().init(1);
    QCoro::waitFor(ikinci);
    QElapsedTimer t;
    t.start();
    while (CihazData::inst().id == 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(CihazData::inst().id, 0);
    // The refusals with 503 add nothing because that cause was already said, and the two with 500
    // add one message between them.
    ASSERT_EQ(kayit.gosterilenler().size(), 2);
    EXPECT_TRUE(kayit.gosterilenler()[1].endsWith(QStringLiteral(" (HTTP 500)")));
    // The interval is static and would otherwise stay at 50 ms for the tests that follow.
    CihazServis::setYenidenDenemeAraligi(std::chrono::seconds(30));
}

// The window closes while the registration is refused: the check in flight says nothing when its
// answer comes, and no retry follows.
TEST_F(CihazServisTest, StoppedWhenTheWindowClosesItNeitherSpeaksNorTriesAgain)
{
    CihazServis::setYenidenDenemeAraligi(std::chrono::milliseconds(20));
    SahteKural k;
    k.httpDurum = 503;
    k.sayfa = 1;
    k.adet = 1000;
    servis->kuralEkle(k);
    auto i = CihazServis::inst().init(1);
    QCoro::waitFor(i);
    CihazServis::inst().durdur();
    QElapsedTimer t;
    t.start();
    // Waits until the request has really arrived, so that the silence checked below cannot come
    // from a check that was never sent.
    while (servis->talepler(1, 1).empty() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(servis->talepler(1, 1).size(), 1u);
    // Ten retry pauses and more: a retry would have asked again by then.
    bool gecti = false;
    QTimer::singleShot(400, [&] { gecti = true; });
    while (!gecti)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(servis->talepler(1, 1).size(), 1u);
    EXPECT_EQ(kayit.gosterilenler(), QStringList{});
    CihazServis::setYenidenDenemeAraligi(std::chrono::seconds(30));
}
