/*
 * Drives the e-Okul screens the way a user does, in a real window with key presses and clicks,
 * while a fake site answers the captcha request. SetUp registers the routes and places a blank
 * screen at the bottom of the navigator; each test opens a screen above it, waits until its
 * controller is ready, and ends by checking that the depth is back to 1. Showing a screen, loading
 * its data and gaining focus happen at different moments, so the tests wait for them separately
 * before checking.
 */
#include "eokul/eokul_ayar.h"
#include "eokul/view/bilgisayardan/bilgisayardan_ekran.h"
#include "eokul/view/eokul_helper.h"
#include "eokul/view/eokul_rotalari.h"
#include "eokul/view/giris/giris_ekrani.h"
#include "eokul/view/otomatik/ogrenci_secim_ekran.h"
#include "eokul/view/qr/qr_kod_ekran.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/sahte_eokul.h"
#include "eokul_test_ortami.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace eokul {

namespace {

// An 80 by 30 picture encoded in memory, so the captcha needs no file and its width is known to
// the test that checks the scaling.
QByteArray pencereCaptcha()
{
    QImage resim(80, 30, QImage::Format_RGB32);
    resim.fill(Qt::yellow);
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return bayt;
}

// The e-Okul screens in a real top-level window, opened by their routes. Saves screenshots when
// MORVENA_EKRAN_KLASORU names a folder.
class EokulPencereTest : public EokulTestOrtami {
protected:
    void SetUp() override
    {
        EokulTestOrtami::SetUp();
        EokulAyar::setZamanAsimiMs(60000);
        EokulRotalari::kaydet();
        ekran.bosEkranAc();
        ekran.kap.resize(900, 650);
        ekran.kap.show();
        ekran.kap.activateWindow();
        // Visibility and focus checks mean nothing until the window system has shown the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ekran.kap));
        SenaryoYanit y;
        y.govde = QByteArray(R"({"d":"data:image/png;base64,)") + pencereCaptcha().toBase64() + "\"}";
        y.icerikTipi = "application/json";
        y.basliklar = {{"Set-Cookie", "ASP.NET_SessionId=pencere1; path=/"}};
        sahte.eokul().ayarla("POST", "/logineOkul.aspx/generateCaptcha", y);
    }
    void resim(const QString& ad)
    {
        // The picture is for the eye only and nothing checks it: a moment for the animations.
        QTest::qWait(60);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(ekran.kap.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    // Opens the route and returns its screen after waiting for the controller to be ready, or null
    // when the route leads to another screen type. The outcome of the wait is not passed on, so
    // callers check the state they need.
    template <class E>
    E* hazir(const char* rota, std::any arguman = {})
    {
        auto* e = qobject_cast<E*>(ekran.nav.push(QLatin1String(rota), std::move(arguman)));
        if (!e)
            return nullptr;
        kosulGerceklesene([&] { return e->controller()->asama() == ControllerBase::Asama::hazir; }, 10000);
        return e;
    }

    EkranTestOrtami ekran;
    SahteEokul sahte;
};

} // namespace

TEST_F(EokulPencereTest, TheSignInScreenShowsTheCaptchaAndTakesTheForm)
{
    auto* e = hazir<GirisEkrani>(GirisEkrani::rota);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    // A ready controller may not have its captcha yet: that load ends on its own, with bitti.
    kosulGerceklesene([&] { return e->c()->durum() == DurumType::bitti; }, 10000);
    ASSERT_EQ(e->c()->durum(), DurumType::bitti);
    ASSERT_FALSE(e->resim()->pixmap().isNull());
    EXPECT_EQ(e->resim()->pixmap().width(), 128);   // 1.6 times the captcha
    EXPECT_EQ(e->sifreAlani()->echoMode(), QLineEdit::Password);

    e->guvenlikKoduAlani()->setFocus();
    QTest::keyClicks(e->guvenlikKoduAlani(), QStringLiteral("k7"));
    QTest::keyClicks(e->kullaniciAdAlani(), QStringLiteral("ogretmen"));
    QTest::keyClicks(e->sifreAlani(), QStringLiteral("gizli"));
    // Typing goes through the widgets, so these checks prove that each field is wired to its own
    // value in the controller.
    EXPECT_EQ(e->c()->girisData().guvenlikKodu, QStringLiteral("k7"));
    EXPECT_EQ(e->c()->girisData().kullaniciAd, QStringLiteral("ogretmen"));
    EXPECT_EQ(e->c()->girisData().sifre, QStringLiteral("gizli"));
    EXPECT_EQ(e->girisDugmesi()->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(e->girisDugmesi()->accessibleName().isEmpty());
    resim(QStringLiteral("eokul_giris"));

    QTest::keyClick(e->sifreAlani(), Qt::Key_Escape);
    EXPECT_EQ(ekran.nav.derinlik(), 1);
}

TEST_F(EokulPencereTest, TheTransferAndScanScreensOpenByRoute)
{
    auto* b = hazir<BilgisayardanEkran>(BilgisayardanEkran::rota);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    auto* qrTara = b->findChild<QPushButton*>(QStringLiteral("qrTara"));
    ASSERT_TRUE(qrTara);
    EXPECT_TRUE(b->findChild<QPushButton*>(QStringLiteral("eldenGir")));
    resim(QStringLiteral("eokul_bilgisayardan"));

    // The scan button opens the scanner; closing it changes nothing.
    qrTara->click();
    auto* qr = qobject_cast<QrKodEkran*>(ekran.nav.mevcut());
    ASSERT_TRUE(qr);
    kosulGerceklesene([&] { return qr->isVisible(); }, 10000);
    EXPECT_TRUE(qr->isVisible());
    EXPECT_TRUE(qr->findChild<QrAciklama*>());
    resim(QStringLiteral("eokul_qr"));
    QTest::keyClick(qr, Qt::Key_Escape);
    EXPECT_EQ(ekran.nav.mevcut(), b);
    kosulGerceklesene([&] { return !b->c()->isYukleniyor(); }, 10000);
    EXPECT_FALSE(b->c()->isYukleniyor());

    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_EQ(ekran.nav.derinlik(), 1);
}

TEST_F(EokulPencereTest, TheSelectionOpensFromTheExtrasChoice)
{
    std::vector<OgrenciPtr> yerel;
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_shared<OgrenciData>();
        // Gives the classes 9, 10, 9 with numbers 10, 11, 12, so 9A holds two students and 10A
        // holds one.
        o->sinif = 9 + i % 2;
        o->sube = QStringLiteral("A");
        o->numara = 10 + i;
        o->ad = QStringLiteral("Öğrenci %1").arg(i);
        yerel.push_back(o);
    }
    // The answers are queued before the call because the helper asks its questions while the test
    // is blocked waiting.
    ekran.dialog->kabulEt({}, {1});
    ekran.dialog->kabulEt();
    OgrenciSecimEkran* gorulen = nullptr;
    // waitFor blocks the test until the selection is done, so this timer plays the user from
    // inside the event loop. The nested wait below lets the timer fire again; setting gorulen
    // first makes those later ticks return at once.
    QTimer bekci;
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        auto* e = qobject_cast<OgrenciSecimEkran*>(ekran.nav.mevcut());
        if (!e || e->c()->asama() != ControllerBase::Asama::hazir || gorulen)
            return;
        gorulen = e;
        QTreeWidget* agac = e->siniflar()->agac();
        kosulGerceklesene([&] { return e->isVisible() && agac->hasFocus(); }, 5000);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(agac->topLevelItemCount(), 2);
        EXPECT_TRUE(agac->hasFocus());
        resim(QStringLiteral("eokul_ogrenci_secim"));
        // Space ticks the current class, Enter confirms through the button.
        QTest::keyClick(agac, Qt::Key_Space);
        e->findChild<QPushButton*>(QStringLiteral("tamam"))->click();
    });
    bekci.start(10);
    EokulAlinacakData alinacak;
    auto t = EokulHelper::setEokulTalepData(alinacak, EokulTalepData::getEokulTalepData(yerel));
    QCoro::waitFor(t);
    EXPECT_TRUE(gorulen);
    EXPECT_TRUE(alinacak.isResimler);
    // The first group, "10A", holds one student.
    ASSERT_EQ(alinacak.ogrenciler.size(), 1u);
    // yerel[1] is the only student in class 10. Its group comes first in the tree, as text order
    // puts "10A" before "9A", and the result holds the same object rather than a copy.
    EXPECT_EQ(alinacak.ogrenciler[0], yerel[1]);
    EXPECT_EQ(ekran.nav.derinlik(), 1);
}

} // namespace eokul
