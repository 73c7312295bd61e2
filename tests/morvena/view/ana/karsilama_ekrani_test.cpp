/*
 * Runs the start sequence of the welcome screen against a table of replaceable steps, then checks
 * the recorded step names, the opened databases and the screen left on top. The fixture replaces
 * the synchronisation and standard-data steps with recorders, points the session store and the
 * databases at a temporary folder and registers bare screens on the shared navigator. A test
 * either runs a KarsilamaEkraniState directly and waits for it, or navigates to the screen and
 * polls until standartData moves. The step table, services and navigator are process-wide, so
 * set-up has to come before a run and TearDown has to undo it. The closing test needs no fixture
 * and follows the notifications bound by yardimcilariBagla.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/sistem_helper.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_controller.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_ekrani.h"
#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"
#include "morvena/view/ana/karsilama_ekrani.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvena/yardimci_baglantilari.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "destek/bildirim_kaydi.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Bare screen with a plain controller, so that arriving on a route builds no real page. The main
// and the QR route both produce this type; which of them was taken shows in the recorded step
// names, not in the widget.
class BosEkran : public EkranBase {
public:
    BosEkran() { controllerAta(std::make_unique<ControllerBase>()); }
};

class KarsilamaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        OturumDeposu::inst().setKlasor(klasor.path());
        OturumDeposu::inst().sifirla();
        // The user service is a singleton and outlives a test. Its state is dropped along with the
        // local store, or a user saved by an earlier test could pass the gate.
        KullaniciServis::inst()._bellegiSifirla();
        Veritabani::setVeritabaniKlasoru(klasor.path());

        auto& a = KarsilamaEkraniState::adimlar();
        // Starts from an empty table, so no step replaced by an earlier test stays in force.
        a = {};
        a.izle = [this](const QString& adim) { adimlar << adim; };
        // The captured this lives in the lambda object and not in the coroutine frame, so the
        // table entry must stay in place while a run is in progress.
        a.esitle = [this](int tur, bool bildirim) -> QCoro::Task<bool> {
            esitlemeler.push_back({tur, bildirim});
            co_return true;
        };
        a.standartDataYukle = [this]() -> QCoro::Task<void> {
            ++standartData;
            co_return;
        };

        nav.setKap(&kap);
        // The error route is left out here on purpose of the tests that need it: they call
        // BaslatmaHataEkrani::kaydet() themselves before running.
        nav.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
        nav.kaydet(KarsilamaEkraniState::anaEkranRota, [] { return new BosEkran; });
        nav.kaydet(KarsilamaEkraniState::qrGirisRota, [] { return new BosEkran; });
    }
    void TearDown() override
    {
        // The lambdas in the table point into this fixture, so they must go before it is
        // destroyed.
        KarsilamaEkraniState::adimlar() = {};
        nav.temizle();
        // Both databases lie in the temporary folder and are closed before klasor removes it.
        Veritabani::inst().kapat();
        VeritabaniSistem::inst().kapat();
        ServisYerel::setAktif({});
    }
    // Stores a user with both values filled, which GateStopsWithoutAValidUser shows to be
    // necessary. A failed ASSERT leaves just this helper; the calling test goes on.
    void girisYapmis()
    {
        KullaniciData k;
        k.b = QStringLiteral("jeton");
        k.d = QStringLiteral("ogretmen@okul.com");
        auto t = KullaniciServis::inst().setKullaniciData(k);
        ASSERT_TRUE(QCoro::waitFor(t));
    }
    // Runs the sequence without a screen, hence the null widget. waitFor spins the event loop
    // until the coroutine ends, so the local state outlives its own coroutine.
    void calistir()
    {
        KarsilamaEkraniState state;
        auto t = state.widgetYuklendi(nullptr);
        QCoro::waitFor(t);
    }
    // Names the widget on top: the welcome route, "bos" for a bare screen, "?" for another type,
    // and an empty string when the stack holds nothing.
    QString ustRota() const
    {
        QWidget* w = kap.currentWidget();
        if (qobject_cast<KarsilamaEkrani*>(w))
            return KarsilamaEkrani::rota;
        // BosEkran has no Q_OBJECT macro, so qobject_cast cannot be used for it and dynamic_cast
        // does the work.
        return w ? QString::fromLatin1(dynamic_cast<BosEkran*>(w) ? "bos" : "?") : QString();
    }

    // Declared first and therefore destroyed last: the folder is still there while the widgets and
    // the settings are torn down.
    QTemporaryDir klasor;
    TestAyarOrtami ayar;
    std::shared_ptr<TestKanalTasiyici> kanal;
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
    QStringList adimlar;
    // Type and notice flag of the synchronisations requested, in call order.
    std::vector<std::pair<int, bool>> esitlemeler;
    int standartData = 0;
};

}

TEST_F(KarsilamaTest, SignedInRunsEveryStepInOrderAndEndsOnTheMainScreen)
{
    girisYapmis();
    calistir();
    // The replaced steps are listed too, because izle reports the name of a step whatever function
    // stands behind it. The gate ("kapi") lets the user through, so "mesaj" follows and not
    // "qrGiris".
    EXPECT_EQ(adimlar, (QStringList{"dil", "bildirim", "veritabani", "sistem", "esitlemeKaydi", "esitleme", "ogretici",
                                    "kapi", "mesaj", "standartData", "anaEkran", "guncelleme", "acilanDosyalar"}));
    EXPECT_TRUE(Veritabani::inst().isAcik());
    EXPECT_TRUE(VeritabaniSistem::inst().isAcik());
    EXPECT_EQ(standartData, 1);
    ASSERT_EQ(nav.kayitli(KarsilamaEkraniState::anaEkranRota), true);
    EXPECT_EQ(ustRota(), QStringLiteral("bos"));
}

TEST_F(KarsilamaTest, GateStopsWithoutAValidUser)
{
    struct Durum {
        const char* ad;
        QString jeton;
        QString eposta;
        bool kaydet;
    };
    // One row without a stored user and two with a user lacking one of the two values; all three
    // must end in the same way.
    const Durum durumlar[] = {
        {"no stored user", {}, {}, false},
        {"empty token", {}, QStringLiteral("a@b.com"), true},
        {"empty e-mail", QStringLiteral("jeton"), {}, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The rows share one fixture. Without a reset of the cached user and a new store, a row
        // would start with the user of the row before it.
        KullaniciServis::inst()._bellegiSifirla();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        if (d.kaydet) {
            KullaniciData k;
            k.b = d.jeton;
            k.d = d.eposta;
            auto t = KullaniciServis::inst().setKullaniciData(k);
            QCoro::waitFor(t);
        }
        adimlar.clear();
        standartData = 0;
        calistir();
        // The start event and the tutorial check come before the gate; nothing after it runs.
        EXPECT_EQ(adimlar, (QStringList{"dil", "bildirim", "veritabani", "sistem", "esitlemeKaydi", "esitleme",
                                        "ogretici", "kapi", "qrGiris"}));
        EXPECT_EQ(standartData, 0);
        EXPECT_EQ(ustRota(), QStringLiteral("bos"));
    }
}

TEST_F(KarsilamaTest, TimingSettingDecidesTheStartSynchronisation)
{
    girisYapmis();
    // Setting 0 skips the synchronisation; 1, 2 and 3 each cause one. The setting is not passed on
    // as the type: with 3 the recorded call is still (1, false).
    const std::pair<int, bool> durumlar[] = {{0, false}, {1, true}, {2, true}, {3, true}};
    for (const auto& [zamanlama, esitler] : durumlar) {
        SCOPED_TRACE(zamanlama);
        ASSERT_TRUE(GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(zamanlama));
        // Emptied for each setting, so that a size of 1 counts the run of this row alone.
        esitlemeler.clear();
        calistir();
        if (esitler) {
            ASSERT_EQ(esitlemeler.size(), 1u);
            // The changes since the last run, notices off.
            EXPECT_EQ(esitlemeler[0], std::make_pair(1, false));
        } else {
            EXPECT_TRUE(esitlemeler.empty());
        }
    }
}

TEST_F(KarsilamaTest, ReturningToTheWelcomeScreenTwiceRunsTheSequenceAgainButOpensTheDatabasesOnce)
{
    girisYapmis();
    Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
    // Gives GenelAyar the way back to the welcome screen; karsilamaEkraninaGit below goes through
    // this function.
    GenelAyar::inst().karsilamaEkraniFonksiyonu = []() -> QCoro::Task<void> {
        Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
        co_return;
    };
    // Here the screen starts the sequence itself and there is no task to wait on, so the counter
    // is polled for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(standartData, 1, 5000);
    SqliteBaglanti* ilk = &Veritabani::inst().baglanti();
    // The raw connection handle serves as identity: a database closed and opened again would not
    // be expected to keep it.
    const auto tutamak = ilk->ham();
    // The first visit has already brought standartData to 1, so the two returns must bring it to 2
    // and then 3.
    for (int tur = 2; tur <= 3; ++tur) {
        auto t = GenelAyar::inst().karsilamaEkraninaGit();
        QCoro::waitFor(t);
        QTRY_COMPARE_WITH_TIMEOUT(standartData, tur, 5000);
    }
    // The count is settled at this point, since "veritabani" comes before the standard data that
    // the loop waited for.
    EXPECT_EQ(adimlar.count(QStringLiteral("veritabani")), 3);
    EXPECT_EQ(Veritabani::inst().baglanti().ham(), tutamak);
}

TEST_F(KarsilamaTest, BackgroundTaskSetUpLogsTheMissingService)
{
    auto t = ArkaplanIslemHelper::init();
    // waitFor rethrows what a task throws, so init has to deal with the failure itself for the
    // test to reach the log check.
    QCoro::waitFor(t);
    const QString gunluk = QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray()));
    EXPECT_TRUE(gunluk.contains(QStringLiteral("ArkaplanIslemleri->init")));
}

TEST_F(KarsilamaTest, DataThatCannotBeOpenedEndsOnTheErrorScreenNamingTheLog)
{
    BaslatmaHataEkrani::kaydet();
    girisYapmis();
    {
        // Not a database at all.
        QFile f(klasor.filePath(QString::fromLatin1(Veritabani::dosyaAdi)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' lack the SQLite header, so the file cannot be read as a database. The
        // enclosing block closes the file, and so flushes it, before the run.
        f.write(QByteArray(4096, 'x'));
    }
    calistir();
    // The sequence breaks off at "veritabani": neither the system database nor the gate is
    // reached, although a valid user is stored.
    EXPECT_EQ(adimlar, (QStringList{"dil", "bildirim", "veritabani", "hata"}));
    EXPECT_EQ(standartData, 0);
    auto* ekran = qobject_cast<BaslatmaHataEkrani*>(kap.currentWidget());
    ASSERT_TRUE(ekran);
    EXPECT_FALSE(ekran->kontrol()->ayrinti().isEmpty());
    EXPECT_EQ(ekran->findChild<QLabel*>("gunluk")->text(), LogHelper::dosyaAdi());
    const QString gunluk = QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray()));
    EXPECT_TRUE(gunluk.contains(QStringLiteral("KarsilamaEkraniState->widgetYuklendi")));
}

TEST_F(KarsilamaTest, FailingStandardDataAlsoEndsOnTheErrorScreen)
{
    BaslatmaHataEkrani::kaydet();
    girisYapmis();
    // Takes the place of the counting step from SetUp. The co_return after the throw makes the
    // lambda a coroutine, so the exception is kept in the task and appears when it is awaited, not
    // at the call.
    KarsilamaEkraniState::adimlar().standartDataYukle = []() -> QCoro::Task<void> {
        throw std::runtime_error("standard data failed");
        co_return;
    };
    calistir();
    ASSERT_FALSE(adimlar.isEmpty());
    EXPECT_EQ(adimlar.last(), QStringLiteral("hata"));
    EXPECT_FALSE(adimlar.contains(QStringLiteral("anaEkran")));
    auto* ekran = qobject_cast<BaslatmaHataEkrani*>(kap.currentWidget());
    ASSERT_TRUE(ekran);
    // The text of the exception reaches the screen unchanged.
    EXPECT_EQ(ekran->kontrol()->ayrinti(), QStringLiteral("standard data failed"));
}

TEST_F(KarsilamaTest, TheUpgradeCopyRestoredFromTheErrorScreenStartsNormally)
{
    BaslatmaHataEkrani::kaydet();
    auto& b = BaslatmaHataController::baglantilar();
    b.yukseltmeYedekleri = &YedekGeriYuklemeServis::yukseltmeYedekleri;
    // Adapts the service result to what the controller expects: nullopt for success, otherwise a
    // message. The added "!" keeps that message non-empty even when the detail is empty.
    b.yukseltmeYedeginiGeriYukle = [](const QString& kopya) -> std::optional<QString> {
        const GeriYuklemeSonuc s = YedekGeriYuklemeServis::yukseltmeYedeginiGeriYukle(kopya);
        return s.isBasarili() ? std::nullopt : std::optional<QString>(s.ayrinti + "!");
    };
    girisYapmis();
    // A good database kept as the copy of an upgrade, then the main file destroyed.
    Veritabani::inst().init();
    // Closed before copying, so that the copy is taken from a finished file and the main file can
    // be overwritten.
    Veritabani::inst().kapat();
    const QString ana = klasor.filePath(QString::fromLatin1(Veritabani::dosyaAdi));
    ASSERT_TRUE(QFile::copy(ana, klasor.filePath(QStringLiteral("morvena_yedek_10.db"))));
    {
        QFile f(ana);
        // Truncate drops the old content; the main file then holds nothing but the 4096 bytes
        // written next.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<BaslatmaHataEkrani*>(kap.currentWidget()), 5000);
    auto* ekran = qobject_cast<BaslatmaHataEkrani*>(kap.currentWidget());
    ASSERT_TRUE(ekran->kontrol()->isYukseltmeYedegiVar());

    GenelAyar::inst().karsilamaEkraniFonksiyonu = []() -> QCoro::Task<void> {
        Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
        co_return;
    };
    auto* senaryo = new SenaryoDialogSunucu;
    // The shared pointer owns the dialog server; the raw pointer is kept just to queue answers on
    // it.
    DialogSunucu::setAktif(std::shared_ptr<SenaryoDialogSunucu>(senaryo));
    for (int i = 0; i < 11; ++i)
        senaryo->kabulEt();
    // The answers are queued beforehand because the wait below blocks the test. Eleven plain
    // acceptances come first, and the twelfth also carries {0}, so the order counts.
    senaryo->kabulEt({}, {0});
    // Drops the names from the failed start, so that "anaEkran" can come only from the start after
    // the restore.
    adimlar.clear();
    auto t = ekran->kontrol()->yukseltmeYedeginiGeriYukle();
    EXPECT_TRUE(QCoro::waitFor(t));
    // The failed start never reached the standard data, so the counter was still 0 and 1 means one
    // complete new pass of that step.
    QTRY_COMPARE_WITH_TIMEOUT(standartData, 1, 5000);
    EXPECT_TRUE(adimlar.contains(QStringLiteral("anaEkran")));
    EXPECT_TRUE(Veritabani::inst().isAcik());
    // These bindings are static and would otherwise carry over into later tests.
    BaslatmaHataController::baglantilar() = {};
}

namespace {
// Fails in both modes. As coroutines the methods hand the exception to whoever awaits them, which
// lets the test follow it through SistemHelper.
class ReddedenSistemCubugu : public SistemArayuzu {
public:
    QCoro::Task<void> immersiveMod() override
    {
        throw std::runtime_error("bar refused");
        co_return;
    }
    QCoro::Task<void> manuelMod(bool, bool) override
    {
        throw std::runtime_error("bar refused");
        co_return;
    }
};
}

TEST(YardimciBaglantilari, TheDateWarningAndTheSystemBarFailureReachTheUser)
{
    TestAyarOrtami ayar;
    yardimcilariBagla();
    BildirimKaydi kayit;
    // An empty list of dates is the case that brings up the warning.
    std::vector<int64_t> zamanYok;
    QCoro::waitFor(ZamanHelper::islemTarihleriBilgiDialog(zamanYok));
    EXPECT_EQ(kayit.uyarilar(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});

    SistemHelper::setArayuz(std::make_shared<ReddedenSistemCubugu>());
    // The refusal must be caught inside kaplamalariGoster, since waitFor would rethrow it here.
    QCoro::waitFor(SistemHelper::kaplamalariGoster());
    EXPECT_EQ(kayit.hatalar(), QStringList{QStringLiteral("bar refused")});
    // One log entry after two notifications: the failure is logged, the date warning is not.
    ASSERT_EQ(kayit.loglar().size(), 1);
    EXPECT_EQ(kayit.kayitlar.back().tur, ServisBildirim::Tur::hata);

    // Without a fixture the test itself has to take back the process-wide interface, callbacks and
    // local store.
    SistemHelper::setArayuz(nullptr);
    GenelAyar::servisler().uyariBildir = {};
    GenelAyar::servisler().hataBildir = {};
    ServisYerel::setAktif({});
}
