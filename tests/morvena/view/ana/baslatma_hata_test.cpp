/*
 * Drives the start-up error screen through its controller, with the list of upgrade copies, the
 * restore and the restart replaced by lambdas over the fixture's fields. Dialog answers are queued
 * before a call, and the controller uses them up in order as it asks. The tests then compare the
 * questions asked, the notices, the recorded paths and the restart count.
 */
#include "morvena/view/ana/baslatma_hata/baslatma_hata_controller.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_ekrani.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

using Tur = ServisBildirim::Tur;

class BaslatmaHataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GenelAyar::inst().karsilamaEkraniFonksiyonu = [this]() -> QCoro::Task<void> {
            ++yenidenBaslama;
            co_return;
        };
        // These links are shared by all controllers and capture the fixture, so TearDown must
        // empty them. They are set before the screen opens, because the restore button depends on
        // whether copies exist.
        auto& b = BaslatmaHataController::baglantilar();
        b.yukseltmeYedekleri = [this] { return kopyalar; };
        b.yukseltmeYedeginiGeriYukle = [this](const QString& yol) -> std::optional<QString> {
            // The path is recorded even when the restore fails. An empty result means success, a
            // text is the reason for failure.
            geriYuklenenler << yol;
            return hata;
        };
        BaslatmaHataEkrani::kaydet();
        ekran = qobject_cast<BaslatmaHataEkrani*>(
            ortam.nav.hepsiniDegistir(BaslatmaHataEkrani::rota, BaslatmaHataArgument{QStringLiteral("disk I/O error")}));
    }
    void TearDown() override
    {
        ortam.nav.temizle();
        BaslatmaHataController::baglantilar() = {};
    }
    // The first question and its ten extra confirmations.
    void onayla(int evet = 11)
    {
        // 11 is the first question plus ten more. With evet = 5, the first question and four extra
        // ones are accepted, so a refusal queued next meets the fifth extra step.
        for (int i = 0; i < evet; ++i)
            ortam.dialog->kabulEt();
    }
    bool geriYukle()
    {
        auto t = ekran->kontrol()->yukseltmeYedeginiGeriYukle();
        return QCoro::waitFor(t);
    }

    TestAyarOrtami ayar;
    // Oldest first by number. Sorting as text would put 10 before 9 and make the wrong copy the
    // newest.
    QStringList kopyalar{"/db/morvena_yedek_9.db", "/db/morvena_yedek_10.db"};
    QStringList geriYuklenenler;
    std::optional<QString> hata;
    int yenidenBaslama = 0;
    BaslatmaHataEkrani* ekran = nullptr;
    EkranTestOrtami ortam;
};

TEST_F(BaslatmaHataTest, TheScreenNamesTheLogAndKeepsTheReason)
{
    ASSERT_TRUE(ekran);
    EXPECT_EQ(ekran->kontrol()->ayrinti(), "disk I/O error");
    auto* gunluk = ekran->findChild<QLabel*>("gunluk");
    ASSERT_TRUE(gunluk);
    EXPECT_EQ(gunluk->text(), QStringLiteral("Günlükler.log"));
    EXPECT_EQ(gunluk->text(), LogHelper::inst().getLoglar().tamAd());
    EXPECT_TRUE(ekran->kontrol()->isYukseltmeYedegiVar());
    EXPECT_FALSE(ekran->findChild<QPushButton*>("yukseltmeYedeginiGeriYukle")->isHidden());
}

TEST_F(BaslatmaHataTest, WithoutUpgradeCopiesNoRestoreIsOffered)
{
    kopyalar.clear();
    // Opened anew, since the screen from SetUp was built while two copies existed.
    ekran = qobject_cast<BaslatmaHataEkrani*>(ortam.nav.hepsiniDegistir(BaslatmaHataEkrani::rota));
    EXPECT_FALSE(ekran->kontrol()->isYukseltmeYedegiVar());
    EXPECT_TRUE(ekran->findChild<QPushButton*>("yukseltmeYedeginiGeriYukle")->isHidden());

    // With no links set at all, the controller must report no copy and decline the restore.
    BaslatmaHataController::baglantilar() = {};
    ekran = qobject_cast<BaslatmaHataEkrani*>(ortam.nav.hepsiniDegistir(BaslatmaHataEkrani::rota));
    EXPECT_FALSE(ekran->kontrol()->isYukseltmeYedegiVar());
    EXPECT_FALSE(geriYukle());
}

TEST_F(BaslatmaHataTest, RestoreAsksTenTimesMorePicksTheCopyAndStartsAgain)
{
    onayla();
    // Picks index 0 although index 1 is preselected, which shows that the user's choice is
    // restored and not the default.
    ortam.dialog->kabulEt({}, {0});
    EXPECT_TRUE(geriYukle());
    EXPECT_EQ(geriYuklenenler, QStringList{"/db/morvena_yedek_9.db"});
    EXPECT_EQ(yenidenBaslama, 1);
    // Eleven confirmations and the choice of copy.
    ASSERT_EQ(ortam.dialog->istekler().size(), 12u);
    const DialogIstek& secim = ortam.dialog->istekler().back();
    // The choices show file names without folder or ".db".
    EXPECT_EQ(secim.secenekler, (QStringList{"morvena_yedek_9", "morvena_yedek_10"}));
    EXPECT_EQ(secim.secililer, QList<int>{1});  // the newest copy is offered first
    EXPECT_FALSE(ekran->kontrol()->isBusy());
}

TEST_F(BaslatmaHataTest, ARefusalAtAnyStepRestoresNothing)
{
    struct Durum {
        const char* ad;
        int evet;  // confirmations answered yes before the refusal
    };
    for (const Durum d : {Durum{"first question", 0}, Durum{"fifth extra step", 5}, Durum{"last extra step", 10}}) {
        SCOPED_TRACE(d.ad);
        // Notices and dialog are renewed for each pass, so back() is this pass's notice and no
        // unused answer leaks into the next.
        ortam.bildirimler.clear();
        ortam.yeniDialog();
        onayla(d.evet);
        ortam.dialog->reddet();
        EXPECT_FALSE(geriYukle());
        EXPECT_TRUE(geriYuklenenler.isEmpty());
        EXPECT_EQ(ortam.bildirimler.back(), std::make_pair(Tur::uyari, DilGenel::inst().iptalEdildi()));
    }
    // Cancelling the choice of copy.
    ortam.yeniDialog();
    onayla();
    // The twelfth answer, so all confirmations were given and the choice itself is refused.
    ortam.dialog->reddet();
    EXPECT_FALSE(geriYukle());
    EXPECT_TRUE(geriYuklenenler.isEmpty());
    EXPECT_EQ(yenidenBaslama, 0);
}

TEST_F(BaslatmaHataTest, AFailedRestoreTellsWhyAndStaysOnTheScreen)
{
    hata = QStringLiteral("The copy is damaged.");
    onayla();
    ortam.dialog->kabulEt({}, {1});
    EXPECT_FALSE(geriYukle());
    // The restore was attempted on the chosen copy, index 1, and its own text becomes the warning.
    EXPECT_EQ(geriYuklenenler, QStringList{"/db/morvena_yedek_10.db"});
    EXPECT_EQ(ortam.bildirimler.back(), std::make_pair(Tur::uyari, QStringLiteral("The copy is damaged.")));
    EXPECT_EQ(yenidenBaslama, 0);
    // The busy state must end after a failure too, with the screen still in use.
    EXPECT_FALSE(ekran->kontrol()->isBusy());
}

TEST_F(BaslatmaHataTest, TryAgainRunsTheStartAgain)
{
    auto t = ekran->kontrol()->tekrarDene();
    QCoro::waitFor(t);
    EXPECT_EQ(yenidenBaslama, 1);
}

}
