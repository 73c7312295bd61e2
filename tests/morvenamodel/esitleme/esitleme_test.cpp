/*
 * Exercises the synchronisation code without a network or a real account. The fixture puts a gate
 * driven by HesapDurumu in place of the account side and collects the warnings shown, so a test
 * sets a state, starts a task, drives it with QCoro::waitFor and then checks results, counters and
 * notices. Settings, service, gate, notice target and clock are reached through static access and
 * outlive a test, so what one test leaves there can reach the next. The last two tests need no
 * fixture: they feed clock readings to SaatOlcumu and check the bounds of the build time.
 */
#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "destek/test_ayar_ortami.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The account side as the tests set it.
struct HesapDurumu {
    // The defaults describe an account that may synchronise: online and with a session key. A test
    // changes just the field it is about, and assigning a fresh HesapDurumu also zeroes the
    // counters.
    bool internet = true;
    QString oturum = QStringLiteral("anahtar");
    std::optional<int> silmeKodu;
    int silmeTalebi = 0;
    int webCikis = 0;
    int cikis = 0;
    bool agHatasi = false;   // the connection query fails
};

// Keeps a reference to the state, not a copy, so a test can change the state after the gate is
// installed and the next call sees it. The state must outlive the gate.
class TestHesapKapisi : public HesapKapisi {
public:
    explicit TestHesapKapisi(HesapDurumu& d) : _d(d) {}
    QCoro::Task<bool> internetVar(bool) override
    {
        // Thrown inside a coroutine, the error is stored in the task and comes out where the task
        // is awaited, not at the call.
        if (_d.agHatasi)
            throw std::runtime_error("network state unknown");
        co_return _d.internet;
    }
    // Returned through a local: QCoro's co_return moves from an lvalue it is given.
    QCoro::Task<QString> oturumAnahtari() override
    {
        QString kopya = _d.oturum;
        co_return kopya;
    }
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString& anahtar) override
    {
        // Counted even when no code comes back, so a count of 0 proves that no request was made.
        ++_d.silmeTalebi;
        co_return _d.silmeKodu;
    }
    void webUzaktanCikis() override { ++_d.webCikis; }
    QCoro::Task<> cikisYap() override
    {
        ++_d.cikis;
        co_return;
    }

private:
    HesapDurumu& _d;
};

class EsitlemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state has to exist before the gate on the next line takes a reference to it.
        durum = std::make_unique<HesapDurumu>();
        HesapKapisi::setAktif(std::make_unique<TestHesapKapisi>(*durum));
        // The target captures this fixture, so TearDown must replace it before the fixture is
        // destroyed. Notices of other kinds are dropped here; a test that needs them sets its own
        // target.
        ServisBildirim::setHedef([this](ServisBildirim::Tur tur, const QString& metin, const QString&) {
            if (tur == ServisBildirim::Tur::uyari)
                uyarilar.push_back(metin);
        });
    }
    void TearDown() override
    {
        // A test's callback may refer to local variables of its body, which are gone by now.
        GenelAyar::inst().esitlemeFonksiyonu = {};
        // The installed gate still refers to durum, which dies with the fixture. Its replacement
        // reads a static state that is offline and signed out.
        HesapKapisi::setAktif(std::make_unique<TestHesapKapisi>(bosDurum));
        ServisBildirim::setHedef({});
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TestAyarOrtami ortam;
    std::unique_ptr<HesapDurumu> durum;
    inline static HesapDurumu bosDurum{false, QString(), std::nullopt};
    EsitlemeServis& servis = EsitlemeServis::inst();
    std::vector<QString> uyarilar;
};

// A run that waits for the test to let it finish (or fail).
class BekleyenCalisma : public EsitlemeCalisma {
public:
    using EsitlemeCalisma::EsitlemeCalisma;
    // Static, so the count covers all objects of the class. The three values survive from test to
    // test; a test that uses them sets what it relies on first.
    inline static int calisan = 0;
    // Not owned. With null the run goes on without waiting.
    inline static QTimer* bitir = nullptr;
    inline static bool hataVer = false;

protected:
    QCoro::Task<bool> calis(int, bool) override
    {
        // Counted on entry, so a request refused earlier leaves the count as it was.
        ++calisan;
        if (bitir) {
            auto bekle = qCoro(bitir, &QTimer::timeout);
            co_await bekle;
        }
        // Read after the wait, so the outcome can still be chosen while the run is suspended.
        if (hataVer)
            throw std::runtime_error("run failed");
        co_return true;
    }
};

// Whether the run ends with its error (waited for inside a coroutine, where the error arrives).
QCoro::Task<bool> hataVerdiMi(EsitlemeCalisma& calisma)
{
    try {
        auto gorev = calisma.sunucuIleEsitle(1, false);
        // The error thrown in calis is rethrown here. Another type of exception would pass through
        // to whoever waits for this task.
        co_await gorev;
    } catch (const std::runtime_error&) {
        co_return true;
    }
    // Reached whenever the run ends without an error, whatever result it gave.
    co_return false;
}

}  // namespace

struct OlayDurumu {
    EsitlemeOlayType olay;
    int zamanlama;
    bool calisir;
};

class OlayZamanlama : public EsitlemeTest, public ::testing::WithParamInterface<OlayDurumu> {};

// Each row stores the setting first and then raises the event, because the setting decides at that
// moment. The callback records its arguments, so the test checks how the run was asked for as well
// as whether it was.
TEST_P(OlayZamanlama, TimingSettingDecidesWhetherTheCallbackRuns)
{
    const auto& d = GetParam();
    int cagri = 0;
    std::pair<int, bool> argumanlar{};
    GenelAyar::inst().esitlemeFonksiyonu = [&](int tur, bool bildirim) -> QCoro::Task<bool> {
        ++cagri;
        argumanlar = {tur, bildirim};
        co_return true;
    };
    GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(d.zamanlama);
    auto gorev = EsitlemeOlayIsleyici::olay(d.olay);
    QCoro::waitFor(gorev);
    EXPECT_EQ(cagri, d.calisir ? 1 : 0);
    if (d.calisir) {
        // An event asks for type 1 without notices. The pair starts as (0, false), so the 1 can
        // only come from the call.
        EXPECT_EQ(argumanlar, std::make_pair(1, false));
    }
}

// Setting 0 runs nothing. Program start runs on 1, 2 and 3, closing the screen just on 2, a data
// change just on 3. The value 7 stands for a setting outside 0 to 3 and runs nothing on a data
// change.
INSTANTIATE_TEST_SUITE_P(
    Tablo, OlayZamanlama,
    ::testing::Values(OlayDurumu{EsitlemeOlayType::uygulamaBasladi, 0, false},
                      OlayDurumu{EsitlemeOlayType::uygulamaBasladi, 1, true},
                      OlayDurumu{EsitlemeOlayType::uygulamaBasladi, 2, true},
                      OlayDurumu{EsitlemeOlayType::uygulamaBasladi, 3, true},
                      OlayDurumu{EsitlemeOlayType::ekranKapatildi, 0, false},
                      OlayDurumu{EsitlemeOlayType::ekranKapatildi, 1, false},
                      OlayDurumu{EsitlemeOlayType::ekranKapatildi, 2, true},
                      OlayDurumu{EsitlemeOlayType::ekranKapatildi, 3, false},
                      OlayDurumu{EsitlemeOlayType::veriDegisti, 0, false},
                      OlayDurumu{EsitlemeOlayType::veriDegisti, 1, false},
                      OlayDurumu{EsitlemeOlayType::veriDegisti, 2, false},
                      OlayDurumu{EsitlemeOlayType::veriDegisti, 3, true},
                      OlayDurumu{EsitlemeOlayType::veriDegisti, 7, false}));

// What the bookkeeping stamps, and the since-time a run sends, go by the service's clock once a run
// has measured it; by this computer's own, with a wider margin, while it has not.
TEST_F(EsitlemeTest, StampsAndTheSinceTimeFollowTheMeasuredServiceClock)
{
    // The clock stands still at 1,000,000,000 ms, which is 1,000,000 s, so the expected stamps are
    // exact.
    ZamanHelper::setSaat([] { return QDateTime::fromMSecsSinceEpoch(1'000'000'000, Qt::UTC); });
    AyarServis& ayar = GenelAyar::inst().ayarServis();
    servis.setSonEsitlemeUtc(200'000);
    EXPECT_EQ(servis.getSaatFarkiMs(), std::nullopt);
    EXPECT_EQ(servis.simdiUtc(), 1'000'000);
    EXPECT_EQ(servis.gonderilecekSinceUtc(), 200'000 - EsitlemeServis::olculmeyenPayi);

    servis.setSaatFarkiMs(-600'000);
    EXPECT_EQ(servis.getSaatFarkiMs(), std::optional<int64_t>(-600'000));
    // Ten minutes behind: 1,000,000,000 - 600,000 = 999,400,000 ms, or 999,400 s. The record stamp
    // and the deletion marker below must show the same value.
    EXPECT_EQ(servis.simdiUtc(), 999'400);
    EXPECT_EQ(servis.degisimZamani(), 999'400);
    EXPECT_EQ(servis.gonderilecekSinceUtc(), 200'000 - EsitlemeServis::olculenPayi);
    servis.setSonKayitUtc();
    EXPECT_EQ(ayar.esitlemeSonKayitUtc(), 999'400);
    servis.silinenEkle(QStringLiteral("f"), 42);
    ASSERT_EQ(servis.tumSilinenler().size(), 1u);
    EXPECT_EQ(servis.tumSilinenler().front()->zamanUtc, 999'400);
    // Part of a second is rounded down, also before the epoch.
    servis.setSaatFarkiMs(-1);
    // 999,999,999 ms is one millisecond short of the full second, so the result is 999,999 and not
    // 1,000,000.
    EXPECT_EQ(servis.simdiUtc(), 999'999);
    // Plain integer division would cut -1 / 1000 to 0. Rounding down gives -1 for everything from
    // -1000 to -1 ms, and -2 from -1001 on.
    EXPECT_EQ(EsitlemeServis::servisUtc(-1, std::nullopt), -1);
    EXPECT_EQ(EsitlemeServis::servisUtc(-1000, std::nullopt), -1);
    EXPECT_EQ(EsitlemeServis::servisUtc(-1001, std::nullopt), -2);
    // A difference that can no longer be measured is forgotten.
    servis.setSaatFarkiMs(std::nullopt);
    EXPECT_EQ(servis.simdiUtc(), 1'000'000);
    // Never synchronised: everything.
    servis.setSonEsitlemeUtc(0);
    // Zero is passed on as it is; taking the margin off would give a negative time.
    EXPECT_EQ(servis.gonderilecekSinceUtc(), 0);
    // The service and the clock function are shared with later tests, so the marker and the fixed
    // time are taken back.
    servis.silinenleriKaldir(servis.tumSilinenler());
    ZamanHelper::setSaat({});
}

TEST_F(EsitlemeTest, WithoutACallbackAnEventDoesNothing)
{
    // Instant timing: with a callback this event would run it.
    GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
    // Any value other than 0 would do; finding it unchanged later shows that the event did not
    // touch the last synchronisation time.
    servis.setSonEsitlemeUtc(555);
    // The test proves nothing if an earlier callback is still stored, so it stops here in that
    // case.
    ASSERT_FALSE(GenelAyar::inst().esitlemeFonksiyonu);
    auto gorev = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    EXPECT_NO_THROW(QCoro::waitFor(gorev));
    EXPECT_FALSE(EsitlemeCalisma::isDevamEdiyor());
    EXPECT_TRUE(uyarilar.empty());
    EXPECT_EQ(servis.getSonEsitlemeUtc(), 555);

    // The same event once a callback is stored runs it: the missing callback alone held it back.
    int cagri = 0;
    GenelAyar::inst().esitlemeFonksiyonu = [&cagri](int, bool) -> QCoro::Task<bool> {
        ++cagri;
        co_return true;
    };
    auto ikinci = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    QCoro::waitFor(ikinci);
    EXPECT_EQ(cagri, 1);
}

TEST_F(EsitlemeTest, OneRunAtATimeAndTheFlagClearsOnEveryWayOut)
{
    SqliteBaglanti baglanti;  // the test run never touches it
    QTimer bitir;
    bitir.setSingleShot(true);
    BekleyenCalisma::bitir = &bitir;
    BekleyenCalisma::calisan = 0;
    BekleyenCalisma::hataVer = false;

    BekleyenCalisma ilk(baglanti);
    BekleyenCalisma ikinci(baglanti);
    // A QCoro task starts running at the call, so the run has reached its wait on the timer before
    // anything waits for the task.
    auto birinci = ilk.sunucuIleEsitle(1, true);
    // The first run is now waiting inside; a second request is refused.
    EXPECT_TRUE(EsitlemeCalisma::isDevamEdiyor());
    auto reddedilen = ikinci.sunucuIleEsitle(1, true);
    EXPECT_FALSE(QCoro::waitFor(reddedilen));
    EXPECT_EQ(uyarilar, std::vector<QString>{DilGenel::inst().islemDevamEdiyor()});
    // The refused request must not clear the flag, which still belongs to the first run.
    EXPECT_TRUE(EsitlemeCalisma::isDevamEdiyor());
    // The timer can fire only while an event loop runs, which happens inside the waitFor below, so
    // the timeout cannot be missed.
    bitir.start(0);
    EXPECT_TRUE(QCoro::waitFor(birinci));
    EXPECT_FALSE(EsitlemeCalisma::isDevamEdiyor());
    // The refused request never reached calis.
    EXPECT_EQ(BekleyenCalisma::calisan, 1);

    // Drops the pointer to the local timer, so the next run throws at once instead of waiting.
    BekleyenCalisma::bitir = nullptr;
    BekleyenCalisma::hataVer = true;
    BekleyenCalisma hatali(baglanti);
    auto gorev = hataVerdiMi(hatali);
    EXPECT_TRUE(QCoro::waitFor(gorev));
    EXPECT_FALSE(EsitlemeCalisma::isDevamEdiyor());
    BekleyenCalisma::hataVer = false;
}

TEST_F(EsitlemeTest, RunsOnlyOnlineAndSignedIn)
{
    struct Durum {
        bool internet;
        QString oturum;
        bool beklenen;
    };
    for (const Durum& d : {Durum{true, "anahtar", true}, Durum{false, "anahtar", false}, Durum{true, "", false}}) {
        durum->internet = d.internet;
        durum->oturum = d.oturum;
        for (bool bildirim : {false, true}) {
            uyarilar.clear();
            // Each account state is tried with and without notices; the answer must be the same,
            // only the warning may differ. Being offline gives no warning of this kind even with
            // notices on.
            auto gorev = servis.isEsitlemeYapilabilir(bildirim);
            EXPECT_EQ(QCoro::waitFor(gorev), d.beklenen) << d.oturum.toStdString() << d.internet;
            // The sign-in warning only with notices on.
            const bool uyariBekleniyor = d.internet && d.oturum.isEmpty() && bildirim;
            EXPECT_EQ(uyarilar.size(), uyariBekleniyor ? 1u : 0u);
        }
    }
}

TEST_F(EsitlemeTest, ServiceWipeByResultCode)
{
    struct Durum {
        std::optional<int> kod;
        bool sonuc;
        int webCikis;
        int cikis;
    };
    // Code 1 is success and signs out the web side; 10 fails and signs out here; 3 and a missing
    // code fail without signing out anywhere.
    for (const Durum& d : {Durum{1, true, 1, 0}, Durum{10, false, 0, 1}, Durum{3, false, 0, 0},
                           Durum{std::nullopt, false, 0, 0}}) {
        *durum = HesapDurumu{};
        durum->silmeKodu = d.kod;
        // Set again in each round, because a successful wipe puts it back to 0 and so makes the
        // next run send everything.
        servis.setSonEsitlemeUtc(555);
        auto gorev = servis.tumVerileriSil();
        EXPECT_EQ(QCoro::waitFor(gorev), d.sonuc);
        EXPECT_EQ(durum->webCikis, d.webCikis);
        EXPECT_EQ(durum->cikis, d.cikis);
        EXPECT_EQ(servis.getSonEsitlemeUtc(), d.sonuc ? 0 : 555);
    }

    *durum = HesapDurumu{};
    durum->oturum.clear();
    auto gorev = servis.tumVerileriSil();
    EXPECT_FALSE(QCoro::waitFor(gorev));
    // Without a session key the wipe gives up before sending a request.
    EXPECT_EQ(durum->silmeTalebi, 0);
}

TEST_F(EsitlemeTest, MarkersCollectedByARunAreRemovedAndLaterOnesStay)
{
    EXPECT_EQ(servis.getSonEsitlemeUtc(), 0);
    servis.silinenEkle("d", 1);
    servis.silinenEkle("s", 2);
    servis.silinenEkle("d", 3);
    // Collected in the order of adding, and two markers of the same table with different ids both
    // stay in the list.
    auto toplanan = servis.tumSilinenler();
    ASSERT_EQ(toplanan.size(), 3u);
    EXPECT_EQ(toplanan[1]->tablo, "s");
    EXPECT_EQ(toplanan[2]->uid, 3);
    // Stands for a deletion made while a run is under way. Removal goes by the collected markers;
    // clearing the whole list would lose this one and the service would not hear of it.
    servis.silinenEkle("m", 4);
    servis.silinenleriKaldir(toplanan);
    auto kalan = servis.tumSilinenler();
    ASSERT_EQ(kalan.size(), 1u);
    EXPECT_EQ(kalan[0]->tablo, "m");
    EXPECT_EQ(kalan[0]->uid, 4);
}

TEST_F(EsitlemeTest, ResettingTheStateMakesTheNextRunAFullUpload)
{
    // A time other than 0 and two waiting markers, so that both parts of the reset can be seen.
    servis.setSonEsitlemeUtc(1760000000);
    servis.silinenEkle("d", 1);
    servis.silinenEkle("s", 2);
    servis.esitlemeDurumunuSifirla();
    EXPECT_EQ(servis.getSonEsitlemeUtc(), 0);
    EXPECT_TRUE(servis.tumSilinenler().empty());
}

TEST_F(EsitlemeTest, AFailingMayStartTestGivesFalseWithTheErrorNotice)
{
    std::vector<QString> hatalar;
    // Replaces the fixture's target, which keeps warnings only, with one that keeps errors.
    ServisBildirim::setHedef([&](ServisBildirim::Tur tur, const QString& metin, const QString&) {
        if (tur == ServisBildirim::Tur::hata)
            hatalar.push_back(metin);
    });
    // The test gate now throws when asked for the connection. The run must turn that into false
    // and a notice, not let it out of the task.
    durum->agHatasi = true;
    SqliteBaglanti baglanti;
    BekleyenCalisma::calisan = 0;
    BekleyenCalisma calisma(baglanti);
    auto gorev = calisma.sunucuIleEsitle(1, true);
    EXPECT_FALSE(QCoro::waitFor(gorev));
    EXPECT_EQ(BekleyenCalisma::calisan, 0);
    EXPECT_FALSE(EsitlemeCalisma::isDevamEdiyor());
    EXPECT_EQ(hatalar, std::vector<QString>{DilGenel::inst().verilerEsitlenemedi()});
}

// Which reading of the service's clock a run believes: readings in milliseconds of difference, the
// computer's clock at one fixed moment, the build a day before it.
TEST(SaatOlcumuTest, ABeliefNeedsAWellFormedDateAfterTheBuildThatAgreesWithAnother)
{
    // The local time is in milliseconds, the build time in seconds.
    const int64_t yerelMs = int64_t(1800000000) * 1000;
    const int64_t derleme = 1800000000 - 86400;
    // Starting with a 64-bit value keeps the whole product in 64 bits; twenty years in
    // milliseconds do not fit in 32.
    const int64_t saat = 3600000, yil = int64_t(20) * 365 * 86400000;
    struct Durum {
        const char* ad;
        std::optional<int64_t> kayitli;
        std::vector<std::optional<int64_t>> okumalar;
        std::optional<int64_t> kabul;
        size_t okunan;   // how many readings the run takes before it stops
    };
    // A reading is believed at once if it lies within 3000 ms of the kept difference, as 2500 does
    // with 1000. Otherwise a second one is taken and must agree with the first or with the kept
    // one; the later reading is the one accepted. Two days behind lies before the build, so even
    // two equal readings fail. A missing date ends the measuring: the 0 after it would match the
    // kept value but is not read.
    const std::vector<Durum> durumlar{
        {"agrees with the kept one", 1000, {2500}, 2500, 1},
        {"first run: two that agree", std::nullopt, {-600000, -601500}, -601500, 2},
        {"first run: two that do not", std::nullopt, {-600000, 0}, std::nullopt, 2},
        {"twenty years ahead once", 0, {yil, 200}, 200, 2},
        {"twenty years ahead twice, nothing kept", std::nullopt, {yil, yil + 400}, yil + 400, 2},
        {"1970", 0, {-yerelMs + 3600000, 0}, 0, 2},
        {"before the build, twice", std::nullopt, {-2 * 86400000LL, -2 * 86400000LL}, std::nullopt, 2},
        {"an hour behind the kept one, then right", 0, {-saat, 100}, 100, 2},
        {"the clock really moved an hour", 0, {-saat, -saat + 800}, -saat + 800, 2},
        {"no usable Date", 0, {std::nullopt, 0}, std::nullopt, 1},
        {"three seconds apart agree", 0, {3000}, 3000, 1},
        {"a little more do not", 0, {3001, 9000}, std::nullopt, 2},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new object for each row, since it remembers the earlier reading.
        SaatOlcumu olcum(d.kayitli, derleme);
        size_t okunan = 0;
        for (const auto& okuma : d.okumalar) {
            ++okunan;
            // False means that no further reading is wanted, either because one was accepted or
            // because the measuring was given up.
            if (!olcum.oku(okuma, yerelMs))
                break;
        }
        EXPECT_EQ(olcum.kabul(), d.kabul);
        EXPECT_EQ(okunan, d.okunan);
    }
}

TEST(SaatOlcumuTest, TheBuildTimeIsADayBeforeThisBuildsDate)
{
    const int64_t derleme = EsitlemeServis::derlemeUtc();
    // A lower bound in seconds catches a date that was not parsed or came out in another unit.
    EXPECT_GT(derleme, 1700000000);
    EXPECT_LE(derleme, QDateTime::currentSecsSinceEpoch());
}
