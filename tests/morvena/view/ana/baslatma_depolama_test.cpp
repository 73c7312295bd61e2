// The start-up on storage that refuses: a read-only data folder, a full disk, a database held by
// another program. The error screen names the cause, and Try Again reaches the main screen once
// the obstacle is gone.
#include "morvena/uygulama.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_controller.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_ekrani.h"
#include "morvena/view/ana/karsilama_ekrani.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "destek/kucuk_disk.h"
#include "destek/test_kanal_tasiyici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Stands in for the main screen, so reaching it proves that the start got through without building
// the real one. A bare ControllerBase is all it is given.
class AnaEkranYerine : public EkranBase {
public:
    AnaEkranYerine() { controllerAta(std::make_unique<ControllerBase>()); }
};

// Registered for the sign-in route. A start that ended there would show this type, and
// anaEkranda() would stay false.
class GirisEkraniYerine : public EkranBase {
public:
    GirisEkraniYerine() { controllerAta(std::make_unique<ControllerBase>()); }
};

// Leaves the data folders to each test: GenelHiveServis and Veritabani must both be pointed at one
// before baslat(), because the obstacle under test lies in one or both of them.
class BaslatmaDepolamaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        OturumDeposu::inst().setKlasor(oturum.path());
        OturumDeposu::inst().sifirla();
        KullaniciServis::inst()._bellegiSifirla();
        FileHelper::setBelgelerKlasoru(belgeler.path());
        // Closed here so that the start has to open the settings store itself, from the folder the
        // test sets afterwards.
        GenelHiveServis::kapat();
        GenelAyar::inst().sifirla();

        // The synchronisation step answers true and the standard data step does nothing, which
        // leaves storage as the thing that decides where the start ends.
        auto& a = KarsilamaEkraniState::adimlar();
        a = {};
        a.esitle = [](int, bool) -> QCoro::Task<bool> { co_return true; };
        a.standartDataYukle = []() -> QCoro::Task<void> { co_return; };

        nav.setKap(&kap);
        nav.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
        nav.kaydet(KarsilamaEkraniState::anaEkranRota, [] { return new AnaEkranYerine; });
        nav.kaydet(KarsilamaEkraniState::qrGirisRota, [] { return new GirisEkraniYerine; });
        BaslatmaHataEkrani::kaydet();

        // User data is stored before the start, since the tests wait for the main screen and not
        // for sign-in. A failed ASSERT in SetUp keeps the test body from running.
        KullaniciData k;
        k.b = QStringLiteral("jeton");
        k.d = QStringLiteral("ogretmen@okul.com");
        ASSERT_TRUE(QCoro::waitFor(KullaniciServis::inst().setKullaniciData(k)));
    }
    void TearDown() override
    {
        // The steps, the navigator and the services outlive the fixture, so each is put back for
        // the next test. The screens go first, while kap and the databases still exist.
        KarsilamaEkraniState::adimlar() = {};
        nav.temizle();
        Veritabani::inst().kapat();
        VeritabaniSistem::inst().kapat();
        GenelHiveServis::kapat();
        GenelHiveServis::setKlasor(QString());
        GenelAyar::inst().sifirla();
        FileHelper::setBelgelerKlasoru({});
        ServisYerel::setAktif({});
    }

    void baslat() { QCoro::waitFor(uygulamaBaslat()); }
    // Null whenever another screen is current, so the same call serves as the check that the error
    // screen is showing.
    BaslatmaHataEkrani* hataEkrani() const { return qobject_cast<BaslatmaHataEkrani*>(kap.currentWidget()); }
    bool anaEkranda() const { return dynamic_cast<AnaEkranYerine*>(kap.currentWidget()) != nullptr; }
    QString aciklama() const
    {
        // A missing screen or label yields a marker text, so a failed comparison prints what
        // happened where a null pointer would crash the test.
        auto* e = hataEkrani();
        auto* l = e ? e->findChild<QLabel*>(QStringLiteral("aciklama")) : nullptr;
        return l ? l->text() : QStringLiteral("<no error screen>");
    }
    // Try Again as the teacher presses it.
    void tekrarDene()
    {
        // An ASSERT here leaves this helper only, not the calling test. The click does not wait
        // for the new start either, so callers poll for the screen they expect.
        auto* e = hataEkrani();
        ASSERT_TRUE(e);
        auto* d = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
        ASSERT_TRUE(d);
        QTest::mouseClick(d, Qt::LeftButton);
    }

    // veri is the ordinary writable folder, used where the settings or the database must not be on
    // the small disk.
    QTemporaryDir oturum, belgeler, veri;
    std::shared_ptr<TestKanalTasiyici> kanal;
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
};

}  // namespace

TEST_F(BaslatmaDepolamaTest, SettingsOnAReadOnlyOrFullDiskNameTheCauseAndTryAgainStartsOnceItIsGone)
{
    struct Durum {
        const char* ad;
        bool saltOkunur;  // else full
        // With "/morvena" the folder does not exist yet, and the message must still name that full
        // path, not the disk above it.
        const char* altKlasor;  // the data folder within the disk, "" for the disk itself
    };
    for (const Durum d : {Durum{"read-only data folder", true, ""},
                          Durum{"read-only disk, data folder still to be made", true, "/morvena"},
                          Durum{"full disk", false, ""}}) {
        SCOPED_TRACE(d.ad);
        // 2 << 20 is 2,097,152 bytes. Each pass makes its own disk, so a filled or locked one is
        // not carried into the next case.
        KucukDisk disk(2 << 20);
        KUCUK_DISK_YOKSA_ATLA(disk);
        const QString klasor = disk.yol() + QLatin1String(d.altKlasor);
        GenelHiveServis::setKlasor(klasor);
        Veritabani::setVeritabaniKlasoru(klasor);
        // The obstacle comes after the folders are set and before the start, so the first opening
        // already meets it.
        if (d.saltOkunur)
            ASSERT_TRUE(disk.saltOkunur(true));
        else
            disk.doldur();
        baslat();
        ASSERT_TRUE(hataEkrani()) << "the start ended on an empty window";
        const QString beklenen = d.saltOkunur
                                     ? DilGenel::inst().itemVeriKlasoruSaltOkunur(QDir::toNativeSeparators(klasor))
                                     : DilGenel::inst().diskteYerYokAdetMbGerekiyor(1);
        EXPECT_EQ(aciklama(), beklenen);
        // Guards against the specific text being the same as the general one, which the comparison
        // above would let through.
        EXPECT_NE(aciklama(), Dil::inst().verilerAcilamadiAciklama());
        // Still there while the obstacle is.
        tekrarDene();
        QTRY_VERIFY_WITH_TIMEOUT(hataEkrani(), 5000);
        EXPECT_EQ(aciklama(), beklenen);

        if (d.saltOkunur)
            ASSERT_TRUE(disk.saltOkunur(false));
        else
            disk.bosalt();
        tekrarDene();
        QTRY_VERIFY_WITH_TIMEOUT(anaEkranda(), 10000);
        // The main screen alone would not show that both stores were opened on the retry.
        EXPECT_TRUE(GenelHiveServis::isAcik());
        EXPECT_TRUE(Veritabani::inst().isAcik());
        // The disk goes away at the end of this pass, so screens and stores are closed first.
        // Otherwise the next pass would begin with stores still open on the previous folder.
        nav.temizle();
        Veritabani::inst().kapat();
        VeritabaniSistem::inst().kapat();
        GenelHiveServis::kapat();
        GenelAyar::inst().sifirla();
    }
}

// Settings are kept on a writable folder and the database alone is on the small disk, so the
// refusal comes from the database stage and must name that folder.
TEST_F(BaslatmaDepolamaTest, AReadOnlyDatabaseFolderIsNamed)
{
    KucukDisk disk(4 << 20);
    KUCUK_DISK_YOKSA_ATLA(disk);
    GenelHiveServis::setKlasor(veri.path());
    Veritabani::setVeritabaniKlasoru(disk.yol());
    // A database made earlier, then its folder read-only.
    Veritabani::inst().init();
    // Closed again so that the start must open the existing file itself, under the read-only
    // condition.
    Veritabani::inst().kapat();
    ASSERT_TRUE(disk.saltOkunur(true));
    baslat();
    QTRY_VERIFY_WITH_TIMEOUT(hataEkrani(), 10000);
    EXPECT_EQ(aciklama(), DilGenel::inst().itemVeriKlasoruSaltOkunur(QDir::toNativeSeparators(disk.yol())));
    ASSERT_TRUE(disk.saltOkunur(false));
    tekrarDene();
    QTRY_VERIFY_WITH_TIMEOUT(anaEkranda(), 10000);
}

TEST_F(BaslatmaDepolamaTest, ADatabaseHeldByAnotherProgramIsSaidAndTryAgainOpensItOnceReleased)
{
    GenelHiveServis::setKlasor(veri.path());
    Veritabani::setVeritabaniKlasoru(veri.path());
    // Creates the file first, so the other connection locks a finished database and the retry has
    // one to open.
    Veritabani::inst().init();
    Veritabani::inst().kapat();
    // The other program: a connection of its own holding the file.
    sqlite3* baska = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(Veritabani::getSqlliteVeritabaniYol()).constData(), &baska), SQLITE_OK);
    // EXCLUSIVE takes the lock at once. A plain BEGIN is deferred and would hold nothing until its
    // first statement.
    ASSERT_EQ(sqlite3_exec(baska, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    baslat();
    QTRY_VERIFY_WITH_TIMEOUT(hataEkrani(), 20000);
    EXPECT_EQ(aciklama(), DilGenel::inst().veritabaniBaskaProgramdaKullaniliyor());

    // Ending the transaction releases the lock, and closing the connection lets go of the file,
    // both before the retry.
    ASSERT_EQ(sqlite3_exec(baska, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(baska);
    tekrarDene();
    QTRY_VERIFY_WITH_TIMEOUT(anaEkranda(), 10000);
    EXPECT_TRUE(Veritabani::inst().isAcik());
}

TEST_F(BaslatmaDepolamaTest, TheStartSweepsWhatAnUnfinishedBackupLeft)
{
    GenelHiveServis::setKlasor(veri.path());
    Veritabani::setVeritabaniKlasoru(veri.path());
    // The names below are appended without a separator, so the returned path has to end with one.
    const QString gecici = FileHelper::getGeciciKlasor();
    // Two shapes of leftover: a file directly in the temporary folder, and a subfolder holding a
    // database and a partly written one.
    const QStringList artiklar = {QStringLiteral("MorvenaYedek_18_12_2026_01_30.myd.Xa81Qz"),
                                  QStringLiteral("yedek-k2Jd8a/morvena2.db"),
                                  QStringLiteral("yedek-k2Jd8a/morvena2.db.yaziliyor")};
    for (const QString& a : artiklar) {
        // Opening a file for writing does not create its parent folder, which the two nested names
        // need.
        QDir().mkpath(QFileInfo(gecici + a).absolutePath());
        QFile f(gecici + a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'y'));
    }
    // Something else of the temporary folder stays.
    {
        QFile f(gecici + QStringLiteral("baska.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    baslat();
    QTRY_VERIFY_WITH_TIMEOUT(anaEkranda(), 10000);
    // Folders and hidden entries are listed too, so an emptied yedek-k2Jd8a left behind would fail
    // the test as a file would.
    EXPECT_EQ(QDir(gecici).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("baska.txt")});
}
