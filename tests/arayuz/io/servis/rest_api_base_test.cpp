#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/dialog_sunucu.h"

#include "arayuz/io/servis/http_istemci.h"

#include "bildirim_kaydi.h"
#include "destek/dusman_sunucu.h"
#include "yerel_servis.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// The application's interface: same host, no unavailable dialog.
struct DenemeApi : RestApiBase {
    // Only the base address differs from the main service; PostGenerik calls made through this
    // type therefore arrive under /morvena instead of /servis.
    QString servisUrl() const override { return ServisAyar::host() + QStringLiteral("/morvena"); }
};

class RestApiBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The client is one shared instance, so a connection point remembered from an earlier test
        // would send this test's calls to a server that has already gone.
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        RestApiBase::_dialogDurumunuSifirla();
        dialoglar = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(dialoglar);
        // The lambda holds the fixture's address and reads saat at each call, so a test moves time
        // just by assigning saat. TearDown has to remove it before the fixture is destroyed.
        ZamanHelper::setSaat([this] { return QDateTime::fromSecsSinceEpoch(saat, Qt::UTC); });
        // Milliseconds: 2000 is the ordinary limit and 3000 the long one. They are short so that
        // the tests which wait for a time-out stay quick, and TearDown puts the larger values
        // back.
        ServisAyar::setZamanAsimlari(2000, 3000, 2000);
    }
    void TearDown() override
    {
        ZamanHelper::setSaat({});
        ServisAyar::setZamanAsimlari(30000, 600000, 120000);
    }

    // Runs one call to its end and returns the reply, or nullopt on failure. The first number
    // becomes "i" and the second "s" in the envelope, so (3, 2) is sent as "s":2,"i":3.
    std::optional<Cevap> post(PostSecenek s = {})
    {
        auto is = LumarkaServis::inst().postJson(3, 2, std::move(s));
        return QCoro::waitFor(is);
    }
    void kural(SahteKural k) { servis->kuralEkle(std::move(k)); }
    // Builds a rule with a fixed answer. The default type names its charset on purpose: without
    // one the client reads the body as Latin-1, and Turkish letters in the expected texts would
    // not match.
    static SahteKural govde(QByteArray g, QByteArray tip = "application/json; charset=utf-8", int http = 200)
    {
        SahteKural k;
        k.govde = std::move(g);
        k.icerikTipi = std::move(tip);
        k.httpDurum = http;
        return k;
    }

    YerelServis servis;
    BildirimKaydi kayit;
    std::shared_ptr<SenaryoDialogSunucu> dialoglar;
    // Seconds since the epoch, as the client's clock sees them. It stands still unless a test
    // changes it.
    int64_t saat = 1'000'000;
};

} // namespace

TEST_F(RestApiBaseTest, PostJsonSendsTheEnvelopeToIslem)
{
    PostSecenek s;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a pass through floating point
    // would turn it into ...992 and break the exact comparison below.
    s.data = R"({"a":9007199254740993,"b":0})";
    s.oturum = "belirtec";
    const auto c = post(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m, 1);
    const auto t = servis->talepler();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].yol, "/servis/islem");
    // The data travels as JSON text inside a JSON string, hence the escaped quotes. Comparing the
    // raw bytes also pins the key order s, i, d, o.
    EXPECT_EQ(t[0].ham, R"({"s":2,"i":3,"d":"{\"a\":9007199254740993,\"b\":0}","o":"belirtec"})");
    EXPECT_EQ(LumarkaServis::inst().baseUrl(), QStringLiteral("https://") + servis.host() + QStringLiteral("/servis"));
}

TEST_F(RestApiBaseTest, PostJsonRepliesAndWhatTheUserSees)
{
    // One row is one answer body. hataGoster is passed on to the call, gosterilen lists the exact
    // texts shown, and logVar says whether anything at all was logged.
    struct Durum {
        const char* ad;
        QByteArray govde;
        bool hataGoster;
        std::optional<int64_t> m;        // nullopt: the call gives nothing
        QStringList gosterilen;
        bool logVar;
    };
    // Three groups of results: a readable envelope comes back even with code 2 and is never
    // logged; a body of null gives nothing but shows a notice if the call allows it; a malformed
    // body gives nothing, shows nothing and is only logged. A missing "m" counts as 0, not as an
    // error.
    const Durum durumlar[] = {
        {"code 2 with a message", R"({"m":2,"d":"Sunucu arızası"})", true, 2, {QStringLiteral("Sunucu arızası")}, false},
        {"code 2 quiet", R"({"m":2,"d":"Sunucu arızası"})", false, 2, {}, false},
        {"code 2 without data", R"({"m":2})", true, 2, {QStringLiteral("Server Error no data")}, false},
        {"no m", R"({"d":"metin"})", true, 0, {}, false},
        {"body null", "null", true, std::nullopt, {QStringLiteral("HTTP Error no data")}, false},
        {"body null quiet", "null", false, std::nullopt, {}, false},
        {"d is an object", R"({"m":1,"d":{"a":1}})", true, std::nullopt, {}, true},
        {"m is a text", R"({"m":"1","d":"x"})", true, std::nullopt, {}, true},
        {"not JSON", "<html>hata</html>", true, std::nullopt, {}, true},
        {"truncated", R"({"m":1,"d":"ab)", true, std::nullopt, {}, true},
        {"an array", "[1,2]", true, std::nullopt, {}, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Without clearing, notices and log lines of earlier rows would count towards this one.
        kayit.temizle();
        kural(govde(d.govde));
        PostSecenek s;
        s.isHataGoster = d.hataGoster;
        const auto c = post(s);
        EXPECT_EQ(c.has_value(), d.m.has_value());
        if (c && d.m) {
            EXPECT_EQ(c->m, *d.m);
        }
        EXPECT_EQ(kayit.gosterilenler(), d.gosterilen);
        EXPECT_EQ(!kayit.loglar().isEmpty(), d.logVar);
    }
    // Every row is answered with status 200, and a bad body alone must not raise the unavailable
    // dialog.
    EXPECT_TRUE(dialoglar->istekler().empty());
}

TEST_F(RestApiBaseTest, TheLogKeepsNeitherBodiesNorTokens)
{
    // The marker stands without quotes, so the body is not valid JSON and the call has to fail and
    // log. As a proper string it would parse, and there would be no log line to inspect.
    kural(govde(R"({"m":1,"d":GIZLI_GOVDE})"));
    PostSecenek s;
    s.oturum = "GIZLI_BELIRTEC";
    EXPECT_FALSE(post(s));
    // Guards the loop below, which would pass without checking anything if the log were empty.
    ASSERT_FALSE(kayit.loglar().isEmpty());
    for (const QString& l : kayit.loglar()) {
        EXPECT_FALSE(l.contains(QLatin1String("GIZLI"))) << qPrintable(l);
    }
}

TEST_F(RestApiBaseTest, ReadsTheDeclaredCharsetElseLatin1)
{
    const QByteArray utf8 = QStringLiteral(R"({"m":1,"d":"çığ"})").toUtf8();
    kural(govde(utf8));
    auto c = post();
    ASSERT_TRUE(c);
    EXPECT_EQ(QString::fromStdString(*c->d), QStringLiteral("çığ"));

    // The same bytes without a charset. Each of the three letters takes two bytes in UTF-8, so
    // reading them as Latin-1 gives six characters instead of three.
    kural(govde(utf8, "application/json"));
    c = post();
    ASSERT_TRUE(c);
    EXPECT_NE(QString::fromStdString(*c->d), QStringLiteral("çığ"));
    EXPECT_EQ(QString::fromStdString(*c->d), QString::fromLatin1(QStringLiteral("çığ").toUtf8()));
}

TEST_F(RestApiBaseTest, UnavailableDialogAtMostOncePerTenSeconds)
{
    SahteKural k = govde({}, {}, 503);
    // A count of -1 keeps the rule in force for all five posts of this test.
    k.adet = -1;
    kural(k);
    // Failures at 0, 4 and 12 seconds must give one dialog in total. The gaps between neighbours
    // are 4 and 8 seconds, both under ten, although the last failure lies more than ten after the
    // first.
    for (int64_t an : {0, 4, 12}) {
        saat = 1'000'000 + an;
        EXPECT_FALSE(post());
    }
    // Lets pending events run before the dialogs are counted; the call's own end does not have to
    // be the moment the dialog opens.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialoglar->istekler().size(), 1u);
    const DialogIstek& d = dialoglar->istekler()[0];
    EXPECT_TRUE(d.mesaj.endsWith(QStringLiteral("\n\nStatus code 503")));
    EXPECT_EQ(d.mesaj, DilGenel::inst().servislerGeciciOlarakKullanilamiyor() + QStringLiteral("\n\nStatus code 503"));

    // Another ten seconds on: a new dialog; the quiet calls never show one.
    saat += 10;
    // Both posts happen at the same clock time, 1'000'022. The quiet one goes first to show that
    // it does not use up the turn: if it did, the loud one would show nothing and the count would
    // stay at 1.
    PostSecenek sessiz;
    sessiz.isHataGoster = false;
    EXPECT_FALSE(post(sessiz));
    EXPECT_FALSE(post());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialoglar->istekler().size(), 2u);
}

TEST_F(RestApiBaseTest, TheWriteToUsButtonOpensTheContactDialog)
{
    int acilan = 0;
    // The handler is shared by the whole process and refers to a local variable, so it has to be
    // removed before this test returns.
    RestApiBase::setIletisimAcici([&] { ++acilan; });
    // Scripts the answer to the coming dialog, so it must be set before the post. Declining the
    // dialog is what leads to the contact handler.
    dialoglar->reddet();
    kural(govde({}, {}, 500));
    EXPECT_FALSE(post());
    QCoreApplication::processEvents();
    EXPECT_EQ(acilan, 1);
    RestApiBase::setIletisimAcici({});
}

TEST_F(RestApiBaseTest, NoReplyWithinTheTimeOutIsNothingAndOnlyLogged)
{
    SahteKural k;
    // The request is taken but left unanswered, so only the 2 s limit from SetUp ends the call.
    k.cevaplama = true;
    kural(k);
    EXPECT_FALSE(post());
    EXPECT_TRUE(kayit.gosterilenler().isEmpty());
    EXPECT_FALSE(kayit.loglar().isEmpty());
    EXPECT_TRUE(dialoglar->istekler().empty());
}

TEST_F(RestApiBaseTest, LongPostsToLongAndWaitsPastTheOrdinaryTimeOut)
{
    SahteKural k = govde(R"({"m":1,"d":"{}"})");
    k.gecikmeMs = 2500;   // past the ordinary 2 s, within the long 3 s
    kural(k);
    PostSecenek s;
    // The name selects both the last part of the path and the longer time-out; an ordinary post
    // would give up 500 ms before this answer arrives.
    s.foksiyon = QStringLiteral("Long");
    const auto c = post(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(servis->talepler().back().yol, "/servis/Long");
}

TEST_F(RestApiBaseTest, TheApplicationInterfaceShowsNoDialog)
{
    DenemeApi api;
    SahteKural k = govde({}, {}, 500);
    // Needed because two calls follow, and both have to meet the 500.
    k.adet = -1;
    kural(k);
    auto a = api.postJson(3, 50);
    EXPECT_FALSE(QCoro::waitFor(a));
    auto g = api.postGenerik(R"({"1":5})", "tok");
    EXPECT_FALSE(QCoro::waitFor(g));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoglar->istekler().empty());
    // The last request is the one from postGenerik: the base comes from servisUrl() of this type,
    // and the call adds its own fixed endpoint.
    EXPECT_EQ(servis->talepler().back().yol, "/morvena/esitle");
}

TEST_F(RestApiBaseTest, PostGenerikReadsTheSynchronisationReply)
{
    DenemeApi api;
    // Here "d" may be an object, which postJson refuses. With code 2 the reply is still returned,
    // and the notice is a fixed text instead of the data.
    kural(govde(R"({"m":2,"d":{"x":1}})"));
    auto g = api.postGenerik(R"({"1":12345678901234567})", std::nullopt);
    const auto c = QCoro::waitFor(g);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m, 2);
    EXPECT_EQ(kayit.hatalar(), QStringList{QStringLiteral("Server Error")});
    // A missing "m" is a failure for this call, whereas postJson reads it as 0.
    kural(govde(R"({"d":{}})"));
    auto g2 = api.postGenerik("{}", std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(g2));
}

// The synchronisation measures what its since-time means by the service's clock.
TEST_F(RestApiBaseTest, PostGenerikTellsTheServiceClockByItsDateHeader)
{
    DenemeApi api;
    // The service's clock reads 1'000'600 and the client's 1'000'000, so the difference is +600 s,
    // or 600'000 ms; positive means the service is ahead.
    servis->setSaat([] { return int64_t(1'000'600); });
    kural(govde(R"({"m":1,"d":{}})"));
    auto g = api.postGenerik("{}", std::nullopt);
    const auto c = QCoro::waitFor(g);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->saatFarkiMs, std::optional<int64_t>(600'000));

    // Without the header the difference is unknown, which must stay distinguishable from a
    // measured difference of zero.
    servis->setTarihBasligi(false);
    kural(govde(R"({"m":1,"d":{}})"));
    auto g2 = api.postGenerik("{}", std::nullopt);
    const auto c2 = QCoro::waitFor(g2);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->saatFarkiMs, std::nullopt);
}

TEST(HttpYanitTarih, ReadsOnlyTheFormServersSend)
{
    // degerler holds the values of all Date headers in one response, which allows rows with none
    // and with two.
    struct Durum {
        const char* ad;
        QList<QByteArray> degerler;
        std::optional<int64_t> beklenen;
    };
    // A value counts only if it is the single one, ends in GMT and its weekday fits the date: 6
    // November 1994 was a Sunday, so the same line with Mon is refused. Surrounding spaces are
    // tolerated. Everything else gives nullopt rather than a guess.
    const Durum durumlar[] = {
        {"imf", {"Sun, 06 Nov 1994 08:49:37 GMT"}, 784111777},
        {"spaces around", {"  Thu, 17 Dec 2026 14:41:44 GMT "}, 1797518504},
        {"none", {}, std::nullopt},
        {"two", {"Sun, 06 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:38 GMT"}, std::nullopt},
        {"other zone", {"Sun, 06 Nov 1994 08:49:37 +0300"}, std::nullopt},
        {"wrong weekday", {"Mon, 06 Nov 1994 08:49:37 GMT"}, std::nullopt},
        {"rfc 850", {"Sunday, 06-Nov-94 08:49:37 GMT"}, std::nullopt},
        {"asctime", {"Sun Nov  6 08:49:37 1994"}, std::nullopt},
        {"no time", {"Sun, 06 Nov 1994 GMT"}, std::nullopt},
        {"bad hour", {"Sun, 06 Nov 1994 25:49:37 GMT"}, std::nullopt},
        {"garbage", {"\xff\xfe"}, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        // Built by hand, with no server involved; only the headers matter to tarih().
        HttpYanit y;
        for (const QByteArray& v : d.degerler)
            y.basliklar.append({"date", v});
        EXPECT_EQ(y.tarih(), d.beklenen) << d.ad;
    }
}

TEST_F(RestApiBaseTest, FileTransfers)
{
    auto y = LumarkaServis::inst().postDosya(QStringLiteral("ek.pdf"), 2, 2, R"({"a":7,"b":"ek.pdf"})", "PDF");
    const auto c = QCoro::waitFor(y);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m, 1);
    const auto& t = servis->talepler().back();
    EXPECT_EQ(t.yol, "/servis/DosyaYukle");
    EXPECT_EQ(t.o, std::nullopt);   // file transfers never send the token

    // 500 on an upload: logged only; 204: the unavailable dialog.
    kural(govde({}, {}, 500));
    auto y2 = LumarkaServis::inst().postDosya(QStringLiteral("ek.pdf"), 2, 2, "{}", "PDF");
    EXPECT_FALSE(QCoro::waitFor(y2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoglar->istekler().empty());
    EXPECT_FALSE(kayit.loglar().isEmpty());
    kural(govde({}, {}, 204));
    auto y3 = LumarkaServis::inst().dosyaIndir(R"({"a":1})", 8, 2);
    EXPECT_FALSE(QCoro::waitFor(y3));
    QCoreApplication::processEvents();
    // Dialogs add up over the whole test: none after the failed upload, one after this download.
    EXPECT_EQ(dialoglar->istekler().size(), 1u);

    // Code 2 on an upload is always shown.
    kural(govde(R"({"m":2,"d":"dosya çok büyük"})"));
    auto y4 = LumarkaServis::inst().postDosya(QStringLiteral("a.bin"), 2, 2, "{}", "x");
    // Code 2 is a reply, not a failed call, so the caller still receives it along with the notice.
    EXPECT_TRUE(QCoro::waitFor(y4));
    EXPECT_TRUE(kayit.hatalar().contains(QStringLiteral("dosya çok büyük")));

    // A download of something the service does not hold: nothing.
    auto y5 = LumarkaServis::inst().dosyaIndir(R"({"a":999})", 8, 2);
    EXPECT_FALSE(QCoro::waitFor(y5));
}

// The support chat's calls (messages and their files) against a hostile server: nothing comes
// back, each call says why, and no answer larger than its kind's limit is ever held.
TEST_F(RestApiBaseTest, BadAnswersOfTheServiceEndInTheirOwnFailure)
{
    DusmanSunucu dusman;
    // The address is process-wide and the client remembers its connection point, so both lines are
    // needed before calls go to the hostile server.
    ServisAyar::setHost(dusman.host());
    LumarkaServis::inst()._baglantiNoktasiniSifirla();
    struct Durum {
        const char* ad;
        DusmanSunucu::Tur tur;
        ServisHatasi::Tur beklenen;
        bool indirmeOlmaz;   // a download takes any bytes of a 200
    };
    // okunamadi stands for a body that does not parse, bicimDisi for valid JSON that is not the
    // envelope. Those two rows are the ones where the download succeeds, since it does not
    // interpret the body.
    const Durum durumlar[] = {
        {"1.5 GB", DusmanSunucu::Tur::cokBuyuk, ServisHatasi::Tur::cokBuyuk, true},
        {"endless", DusmanSunucu::Tur::sonsuz, ServisHatasi::Tur::cokBuyuk, true},
        {"slow", DusmanSunucu::Tur::yavas, ServisHatasi::Tur::zamanAsimi, true},
        {"not JSON", DusmanSunucu::Tur::bozuk, ServisHatasi::Tur::okunamadi, false},
        {"JSON of another shape", DusmanSunucu::Tur::yanlisSekil, ServisHatasi::Tur::bicimDisi, false},
        {"status 500", DusmanSunucu::Tur::sunucuHatasi, ServisHatasi::Tur::reddetti, true},
        {"closed without an answer", DusmanSunucu::Tur::kapatir, ServisHatasi::Tur::kapandi, true},
    };
    for (const Durum& d : durumlar) {
        dusman.setTur(d.tur);
        // Only the slow server meets the time-out; the others end long before it.
        const int sure = d.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000;
        // All three limits get the same value, so the result does not depend on which of them a
        // call uses.
        ServisAyar::setZamanAsimlari(sure, sure, sure);
        ServisHatasi hata;
        PostSecenek s;
        // The call writes its reason through this pointer, so the object must outlive the call. It
        // does, because post() blocks until the end; a fresh one per row keeps an old reason from
        // passing as a new one.
        s.hata = &hata;
        EXPECT_FALSE(post(s)) << d.ad;
        EXPECT_EQ(hata.tur, d.beklenen) << d.ad;
        auto dosya = LumarkaServis::inst().dosyaIndir(R"({"a":1})", 8, 2);
        EXPECT_EQ(!QCoro::waitFor(dosya), d.indirmeOlmaz) << d.ad;
    }
    // Without the extra certificate the server's own is no longer accepted, and the call must fail
    // with that reason. The client is reset after the change so that it does not go on with its
    // earlier state.
    ServisAyar::setEkSertifikaYolu({});
    HttpIstemci::inst().sifirla();
    ServisHatasi hata;
    PostSecenek s;
    s.hata = &hata;
    EXPECT_FALSE(post(s));
    EXPECT_EQ(hata.tur, ServisHatasi::Tur::sertifika);
    EXPECT_EQ(hata.metin(), DilGenel::inst().sunucuSertifikasiGuvenilmiyor());
    // Certificate setting and client are shared by the process, and later tests need the test
    // certificate accepted again.
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
    // 300 MB is far below the 1.5 GB answer, so holding that body whole, even for a moment, would
    // break the bound.
    EXPECT_LT(tepeBellekMb(), 300.0);
}

// Without the deployment's host nothing is sent anywhere.
TEST_F(RestApiBaseTest, NoServiceHostSendsNothing)
{
    ServisAyar::setHost({});
    LumarkaServis::inst()._baglantiNoktasiniSifirla();
    ServisHatasi hata;
    PostSecenek s;
    s.hata = &hata;
    EXPECT_FALSE(post(s));
    EXPECT_EQ(hata.tur, ServisHatasi::Tur::adresYok);
    EXPECT_EQ(hata.metin(), DilGenel::inst().buKurulumdaKullanilamiyor());
    auto g = LumarkaServis::inst().postGenerik("{}", std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(g));
    auto d = LumarkaServis::inst().dosyaIndir(R"({"a":1})", 8, 2);
    EXPECT_FALSE(QCoro::waitFor(d));
    // Empty lists show that the calls end before any request goes out, and that a setup without a
    // service does not trouble the user with a dialog.
    EXPECT_TRUE(servis->talepler().empty());
    EXPECT_TRUE(dialoglar->istekler().empty());
    // Puts the shared address back for whatever runs next, again together with the remembered
    // connection point.
    ServisAyar::setHost(servis.host());
    LumarkaServis::inst()._baglantiNoktasiniSifirla();
}

// The notices of calls nobody asked for: each text once while the program runs, and while the
// user waits on a call of their own they wait until its answer is out, in the order they came.
TEST(ServisBildirimArkaPlan, OncePerTextAndBehindTheUsersAnswer)
{
    BildirimKaydi kayit;
    // Which texts were already shown is kept for the whole process, so this test clears it both
    // before and after itself.
    ServisBildirim::_arkaPlanSifirla();
    ServisBildirim::arkaPlanUyari(QStringLiteral("cihaz: sertifika"));
    ServisBildirim::arkaPlanUyari(QStringLiteral("cihaz: sertifika"));
    {
        // Marks a waiting user for as long as the object lives. Marks nest: the end of the inner
        // one below releases nothing while this one still exists.
        ServisBildirim::KullaniciBekliyor bekliyor;
        ServisBildirim::arkaPlanHata(QStringLiteral("öğretici: sertifika"));
        {
            ServisBildirim::KullaniciBekliyor ikinci;
            ServisBildirim::arkaPlanUyari(QStringLiteral("cihaz: kapandı"));
        }
        // This text was shown before the wait began, so it is neither shown again nor put in the
        // queue.
        ServisBildirim::arkaPlanUyari(QStringLiteral("cihaz: sertifika"));
        EXPECT_EQ(kayit.gosterilenler(), QStringList{QStringLiteral("cihaz: sertifika")});
        // A notice of the user's own call is shown at once, ahead of the two background notices
        // that came earlier and are still held back.
        ServisBildirim::hata(QStringLiteral("giriş: sertifika"));
    }
    // The end of the outer mark releases the queue: after the first warning and the user's error
    // come the two held notices, in the order they were raised.
    EXPECT_EQ(kayit.gosterilenler(), (QStringList{QStringLiteral("cihaz: sertifika"), QStringLiteral("giriş: sertifika"),
                                                  QStringLiteral("öğretici: sertifika"), QStringLiteral("cihaz: kapandı")}));
    // The error kind survives the wait: the two errors are the user's own and the held
    // arkaPlanHata; the other two are warnings.
    ASSERT_EQ(kayit.hatalar().size(), 2);

    // With a target of their own they go there, and only there.
    QStringList arkaPlan;
    // Refers to a local list, so the target is removed right after its one use.
    ServisBildirim::setArkaPlanHedef([&](ServisBildirim::Tur, const QString& m, const QString&) { arkaPlan << m; });
    ServisBildirim::arkaPlanHata(QStringLiteral("mesaj: 500"));
    ServisBildirim::setArkaPlanHedef({});
    EXPECT_EQ(arkaPlan, QStringList{QStringLiteral("mesaj: 500")});
    // Still the four from before, so the redirected notice did not also reach the ordinary
    // display.
    EXPECT_EQ(kayit.gosterilenler().size(), 4);
    ServisBildirim::_arkaPlanSifirla();
}
