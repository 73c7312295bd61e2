/*
 * Opens the camera screen on the test navigator and follows it from the loading view through the
 * ready camera to its close. A test that needs a camera calls kameraVar() before ac(), because the
 * screen looks for its platform once it opens. ac() pushes the route and leaves a coroutine
 * waiting for the result, which lands in the current Acilis record; kapandiMi() waits for that
 * record to be marked. The fake camera and the fixture share kayit, through which a test sets
 * failures and reads connections. A further fixture repeats the path in a real window for the
 * keyboard, and one separate test checks the preview geometry.
 */
#include "morvena/view/kamera/cevap_kamera_ekran.h"

#include "destek/ekran_test_ortami.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "../kagit/kagit_dil.h"
#include "sahte_kamera.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/widget/kok/uygulama_koku.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kamera::CevapKameraController;
using kamera::CevapKameraEkran;
using kamera::KameraBaglantisi;
using kamera::KameraCozunurluk;
using kamera::KameraFrame;
using kamera::KameraPlatform;
using kamera::KameraTanim;
using kamera::KameraYon;

class CevapKameraEkranTest : public ::testing::Test {
public:
    // A camera whose photographs succeed until a test says otherwise.
    static kamera_test::SahteKameraKaydi fotografli()
    {
        kamera_test::SahteKameraKaydi k;
        k.fotograf = QStringLiteral("/tmp/anahtar_metni.jpg");
        return k;
    }
    void SetUp() override
    {
        kagitTurkceYukle();
        BildirimKuyrugu::inst().temizle();
        QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi, &bildirimBaglam,
                         [this](const BildirimIstek& i) { cubuklar << i.mesaj; });
        CevapKameraController::kameraListesiniSifirla();
        // Only the shutter sound is replaced after the reset. Errors and closing keep the
        // controller's own way to the notice queue and the navigator, which is where these tests
        // look for them.
        CevapKameraController::baglantilar() = {};
        CevapKameraController::baglantilar().deklansorSesi = [this] { ++sesler; };
        ekran.bosEkranAc();
        // The route has to be registered before ac() can push it.
        CevapKameraEkran::kaydet();
    }
    void TearDown() override
    {
        // Screens are closed before the hooks are cleared, as an open screen's controller may
        // still call them.
        ekran.nav.temizle();
        BildirimKuyrugu::inst().temizle();
        CevapKameraController::baglantilar() = {};
        CevapKameraController::kameraListesiniSifirla();
    }
    void kameraVar()
    {
        // Each call of the hook makes a new platform, but all of them write to the same kayit, so
        // connection counts add up over restarts.
        CevapKameraController::baglantilar().platform = [this] { return std::make_shared<kamera_test::SahteKameraPlatform>(kayit, std::vector<KameraTanim>{{QStringLiteral("arka"), KameraYon::arka}}); };
    }
    // Opens the screen the way the text reading does and waits for it in the background; a
    // waiter may hear the close after its test ended, so it keeps its own record.
    struct Acilis {
        std::any sonuc;
        bool kapandi = false;
    };
    CevapKameraEkran* ac()
    {
        // A fresh record for every opening: a waiter from an earlier one still holds its own and
        // cannot mark this one closed.
        acilis = std::make_shared<Acilis>();
        // The record is passed as a parameter and not captured. The lambda object dies at the end
        // of this statement, while parameters are copied into the coroutine frame and live as long
        // as the wait does.
        [](std::shared_ptr<Acilis> a) -> QCoro::Task<void> {
            a->sonuc = co_await Navigasyon::instance().pushBekle(QString::fromLatin1(kamera::cevapKameraEkranRota));
            a->kapandi = true;
        }(acilis);
        // The coroutine runs at once up to its first suspension, so the route is already pushed
        // here. The cast gives null if another page is on top.
        auto* e = qobject_cast<CevapKameraEkran*>(ekran.nav.mevcut());
        kuyrukBosalana();
        return e;
    }
    // Looks at acilis anew on each check, so it speaks of the latest ac().
    bool kapandiMi() { return kosulGerceklesene([this] { return acilis->kapandi; }, 3000); }
    // isVisibleTo asks whether the child would show if the screen did, so it also works while no
    // window is open. The named child must exist, because the result of findChild is used
    // unchecked.
    static bool gorunur(CevapKameraEkran* e, const char* ad) { return e->findChild<QWidget*>(QLatin1String(ad))->isVisibleTo(e); }

    QObject bildirimBaglam;
    QStringList cubuklar;  // the notification bars shown
    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
    kamera_test::SahteKameraKaydi kayit = fotografli();
    int sesler = 0;
    // Never null, so kapandiMi() can be asked even before the first ac().
    std::shared_ptr<Acilis> acilis = std::make_shared<Acilis>();
};

TEST_F(CevapKameraEkranTest, KamerasizYukleniyorVeGeriSonucsuz)
{
    // kameraVar() is left out on purpose of this case: with no platform the screen stays on its
    // loading view.
    CevapKameraEkran* e = ac();
    ASSERT_TRUE(e);
    EXPECT_TRUE(gorunur(e, "yukleniyor"));
    EXPECT_FALSE(gorunur(e, "kameraWidget"));
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("baslik"))->text(), DilGenel::inst().fotografCek());
    // Every tool button needs a name for screen readers and must take focus by both Tab and click.
    for (auto* b : e->findChildren<QToolButton*>()) {
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
        EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus) << b->objectName().toStdString();
    }
    QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("geri")), Qt::LeftButton);
    ASSERT_TRUE(kapandiMi());
    EXPECT_FALSE(acilis->sonuc.has_value());
}

TEST_F(CevapKameraEkranTest, DeklansorFotografYolunuDondurur)
{
    kameraVar();
    CevapKameraEkran* e = ac();
    ASSERT_TRUE(e);
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->kameraHazir(); }, 30000));
    EXPECT_FALSE(gorunur(e, "yukleniyor"));
    EXPECT_TRUE(gorunur(e, "kameraWidget"));
    EXPECT_EQ(e->deklansor()->accessibleName(), DilGenel::inst().fotografCek());

    // A failed capture keeps the screen open.
    kayit.fotograf.reset();
    QTest::mouseClick(e->deklansor(), Qt::LeftButton);
    kuyrukBosalana();
    EXPECT_FALSE(acilis->kapandi);
    kayit.fotograf = QStringLiteral("/tmp/anahtar_metni.jpg");
    QTest::mouseClick(e->deklansor(), Qt::LeftButton);
    ASSERT_TRUE(kapandiMi());
    // The sound plays for each press, the failed capture included: one for the failure and one for
    // the success.
    EXPECT_EQ(sesler, 2);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a mismatch
    // fails here and the next line can rely on the type.
    ASSERT_TRUE(std::any_cast<QString>(&acilis->sonuc));
    EXPECT_EQ(std::any_cast<QString>(acilis->sonuc), QStringLiteral("/tmp/anahtar_metni.jpg"));
    // Leaving released the camera.
    EXPECT_TRUE(kosulGerceklesene([&] { return kayit.kapatilan == 1; }, 30000));
}

TEST_F(CevapKameraEkranTest, UygulamaDurumuVeYenile)
{
    kameraVar();
    CevapKameraEkran* e = ac();
    ASSERT_TRUE(e);
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->kameraHazir(); }, 30000));
    // The state after one step; baglanan is the total number of connections so far, not the number
    // made by the step. Opening the screen accounts for the first.
    struct Adim {
        Qt::ApplicationState durum;
        bool hazir;
        int baglanan;
    };
    // Hidden and suspended change nothing; inactive releases, active starts again.
    const Adim adimlar[] = {{Qt::ApplicationHidden, true, 1},
                            {Qt::ApplicationInactive, false, 1},
                            {Qt::ApplicationSuspended, false, 1},
                            {Qt::ApplicationActive, true, 2}};
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(int(a.durum));
        // Calls the handler directly, so the test does not depend on the real application state.
        e->uygulamaDurumuDegisti(a.durum);
        // The result is ignored because the expectations below name the part that is wrong. For a
        // step that changes nothing the condition already holds and the wait ends at once.
        kosulGerceklesene([&] { return e->c()->kameraHazir() == a.hazir && gorunur(e, "kameraWidget") == a.hazir && kayit.baglananlar.size() == size_t(a.baglanan); }, 5000);
        EXPECT_EQ(e->c()->kameraHazir(), a.hazir);
        EXPECT_EQ(gorunur(e, "kameraWidget"), a.hazir);
        EXPECT_EQ(kayit.baglananlar.size(), size_t(a.baglanan));
        // The camera's preview stands in the view only while the camera is ready.
        // A preview taken away goes with deleteLater.
        (void)QTest::qWaitFor([&] {
            // Counting the labels by name also catches an old preview left beside the new one,
            // which the onizleme() pointer alone would not show.
            return (e->onizleme() != nullptr) == a.hazir && e->findChildren<QLabel*>(QStringLiteral("onizleme")).size() == (a.hazir ? 1 : 0);
        }, 30000);
        EXPECT_EQ(e->onizleme() != nullptr, a.hazir);
        EXPECT_EQ(e->findChildren<QLabel*>(QStringLiteral("onizleme")).size(), a.hazir ? 1 : 0);
    }
    // The menu's restart item starts the camera anew.
    auto* menu = e->findChild<QToolButton*>(QStringLiteral("menu"));
    ASSERT_TRUE(menu && menu->menu());
    QAction* yenile = menu->menu()->findChild<QAction*>(QStringLiteral("kamerayiYenile"));
    ASSERT_TRUE(yenile);
    EXPECT_EQ(yenile->text(), Dil::inst().kamerayiYenile());
    yenile->trigger();
    // The third connection: opening made one, returning to active the second, and the menu item
    // this one.
    EXPECT_TRUE(kosulGerceklesene([&] { return kayit.baglananlar.size() == 3 && e->c()->kameraHazir(); }, 30000));
}

TEST_F(CevapKameraEkranTest, KameraHatasiBildirilir)
{
    kameraVar();
    // Set before ac(), since the camera is started as the screen opens. The start fails, so the
    // loading view must stay.
    kayit.baslatmaHatasi = true;
    CevapKameraEkran* e = ac();
    ASSERT_TRUE(e);
    EXPECT_TRUE(kosulGerceklesene([&] { return cubuklar.contains(QStringLiteral("Camera error busy")); }, 30000));
    EXPECT_TRUE(gorunur(e, "yukleniyor"));
}

TEST(MediaSizeClipperTest, KirpmaVeOlcek)
{
    const kamera::MediaSizeClipper k({400, 800});
    // The clip is the view's own size, not the 1920 by 1080 passed in.
    EXPECT_EQ(k.getClip({1920, 1080}), QRect(0, 0, 400, 800));
    EXPECT_TRUE(k.shouldReclip());
    // The factor is 1 / (frame ratio * view ratio), each ratio being width / height: 1080/1920 =
    // 0.5625 and 400/800 = 0.5 give 1 / 0.28125, about 3.56.
    EXPECT_DOUBLE_EQ(kamera::MediaSizeClipper::onizlemeOlcegi({1080, 1920}, {400, 800}), 1.0 / (1080.0 / 1920 * 0.5));
    // With no valid frame size there is no ratio to divide by, so the factor falls back to 1 and
    // the preview fills the view unchanged.
    EXPECT_DOUBLE_EQ(kamera::MediaSizeClipper::onizlemeOlcegi({}, {400, 800}), 1.0);
    // Scaled about the centre by that factor: past the view's edges (then clipped) or inside them.
    EXPECT_EQ(kamera::MediaSizeClipper::onizlemeAlani({1920, 1080}, {400, 800}), QRect(-25, -50, 450, 900));
    // Here the factor is 1 / (1920/1080 * 600/800) = 0.75, so 600 by 800 shrinks to 450 by 600.
    // The leftover 150 and 200 are halved to the offsets 75 and 100. In the narrower view above,
    // the factor is 1.125 and the offsets turn negative.
    EXPECT_EQ(kamera::MediaSizeClipper::onizlemeAlani({1920, 1080}, {600, 800}), QRect(75, 100, 450, 600));
    EXPECT_EQ(kamera::MediaSizeClipper::onizlemeAlani({}, {600, 800}), QRect(0, 0, 600, 800));
}

// The route in a real window: the keyboard reaches the controls, Enter takes the photograph and
// Escape goes back.
class CevapKameraPencereTest : public CevapKameraEkranTest {
public:
    void SetUp() override
    {
        CevapKameraEkranTest::SetUp();
        EXPECT_TRUE(pencereyeAl(ekran, kok, QSize(600, 800)));
    }
    void TearDown() override
    {
        // The harness leaves the window before the base fixture clears the navigator.
        penceredenCik(ekran);
        CevapKameraEkranTest::TearDown();
    }
    // A member of the derived fixture is destroyed before the base's ekran, so the harness must
    // have left it by then.
    UygulamaKoku kok;
};

TEST_F(CevapKameraPencereTest, RotaAcilirKlavyeIleCekilir)
{
    kameraVar();
    CevapKameraEkran* e = ac();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->isVisible());
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->kameraHazir() && e->deklansor()->isVisible(); }, 30000));
    e->deklansor()->setFocus(Qt::TabFocusReason);
    // Focus is granted by the window system and may come later than the call, so it is waited for.
    ASSERT_TRUE(kosulGerceklesene([&] { return e->deklansor()->hasFocus(); }, 30000));
    QTest::keyClick(e->deklansor(), Qt::Key_Return);
    ASSERT_TRUE(kapandiMi());
    EXPECT_EQ(std::any_cast<QString>(acilis->sonuc), QStringLiteral("/tmp/anahtar_metni.jpg"));

    // Again, left with Escape: no result.
    e = ac();
    ASSERT_TRUE(e);
    // Sent without waiting for the camera, so going back must work while it is still starting.
    QTest::keyClick(e, Qt::Key_Escape);
    ASSERT_TRUE(kapandiMi());
    EXPECT_FALSE(acilis->sonuc.has_value());
    // And with Alt+Left.
    e = ac();
    ASSERT_TRUE(e);
    QTest::keyClick(e, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(kapandiMi());
}

}
