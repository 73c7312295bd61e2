#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/widget/ogretici_base.h"
#include "destek/test_ayar_ortami.h"

#include "widget_test_destek.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

namespace {
class DenemeOgretici : public OgreticiBase {
public:
    int hedefSayisi = 1;
    int kurulum = 0;
    QString ogreticiAd() const override { return QStringLiteral("ogretici_deneme"); }
    QCoro::Task<void> initTargets() override
    {
        ++kurulum;
        hedefler.clear();
        for (int i = 0; i < hedefSayisi; ++i)
            hedefler.push_back({.kimlik = QString::number(i), .alan = QRectF(15, 112, 300, 40)});
        co_return;
    }
};

class OgreticiTest : public EkranliTest {
protected:
    TestAyarOrtami ortam;
    QWidget pencere;
    bool kayitli() { return QCoro::waitFor(OgreticiBase::getGosterildi("ogretici_deneme")); }
    // The window on show and active, as the keyboard needs it.
    bool etkinPencere()
    {
        pencere.resize(400, 600);
        pencere.show();
        pencere.activateWindow();
        return QTest::qWaitForWindowActive(&pencere);
    }
};
}

TEST_F(OgreticiTest, BirKezGosterilirVeGosterildigindeKaydedilir)
{
    pencere.resize(400, 600);
    DenemeOgretici o;
    o.baglam = &pencere;
    QCoro::waitFor(o.goster());
    ASSERT_NE(o.calisan(), nullptr);
    // Recorded as soon as it is on screen, before the user has gone through it.
    EXPECT_TRUE(kayitli());
    auto* ilk = o.calisan();
    QCoro::waitFor(o.goster());
    EXPECT_EQ(o.calisan(), ilk);
    EXPECT_EQ(o.kurulum, 1);

    // Recorded across a restart.
    ortam.yenidenBaslat();
    DenemeOgretici yeni;
    yeni.baglam = &pencere;
    QCoro::waitFor(yeni.goster());
    EXPECT_EQ(yeni.calisan(), nullptr);
}

TEST_F(OgreticiTest, BaglamsizVeyaHedefsizGosterilmezKaydedilmez)
{
    DenemeOgretici o;
    QCoro::waitFor(o.goster());
    EXPECT_EQ(o.kurulum, 0);
    o.baglam = &pencere;
    o.hedefSayisi = 0;
    QCoro::waitFor(o.goster());
    EXPECT_EQ(o.calisan(), nullptr);
    EXPECT_FALSE(kayitli());
}

TEST_F(OgreticiTest, AtlamaBittiCagirirVeKayitKalir)
{
    DenemeOgretici o;
    o.baglam = &pencere;
    o.hedefSayisi = 3;
    int bitti = 0;
    o.onBittiFn = [&] { ++bitti; };
    QCoro::waitFor(o.goster());
    ASSERT_NE(o.calisan(), nullptr);
    o.calisan()->ileri();
    EXPECT_EQ(o.calisan()->adim(), 1);
    o.calisan()->atla();
    EXPECT_EQ(bitti, 1);
    EXPECT_TRUE(kayitli());
}

TEST_F(OgreticiTest, OzelTurKayitBakmaz)
{
    ASSERT_TRUE(GenelAyar::inst().ayarServis().gosterimKaydet("ogretici_deneme"));
    DenemeOgretici o;
    o.baglam = &pencere;
    QCoro::waitFor(o.goster());
    EXPECT_EQ(o.calisan(), nullptr);
    QCoro::waitFor(o.gosterOzel({{.kimlik = "x", .alan = QRectF(0, 0, 10, 10)}}));
    EXPECT_NE(o.calisan(), nullptr);
}

TEST_F(OgreticiTest, KlavyeTurBoyuncaAtlaDugmesindeKalirSonraGeriDoner)
{
    auto* alan = new QLineEdit(&pencere);
    ASSERT_TRUE(etkinPencere());
    alan->setFocus();
    ASSERT_TRUE(alan->hasFocus());

    DenemeOgretici o;
    o.baglam = &pencere;
    o.hedefSayisi = 2;
    QCoro::waitFor(o.goster());
    ASSERT_NE(o.calisan(), nullptr);
    auto* atla = o.calisan()->findChild<QPushButton*>(QStringLiteral("atla"));
    ASSERT_TRUE(atla);
    EXPECT_TRUE(atla->hasFocus());
    // The screen under the shade does not take the keyboard while the tour shows.
    alan->setFocus();
    EXPECT_TRUE(atla->hasFocus());
    QTest::keyClick(atla, Qt::Key_Tab);
    EXPECT_TRUE(atla->hasFocus());

    QTest::keyClick(atla, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(o.calisan(), nullptr);
    EXPECT_TRUE(alan->hasFocus());
}

// The control the tour took the keys from went while it showed (its screen built anew): skipped,
// the tour hands them to the screen's first control, not to whatever the window holds first.
TEST_F(OgreticiTest, KlavyeTurKapanincaGidenKontrolYerineEkraninIlkKontrolu)
{
    // A window's control outside the screen, first in its Tab chain (a floating button).
    new QPushButton(QStringLiteral("asistan"), &pencere);
    auto* ekran = new EkranBase(&pencere);
    ekran->resize(400, 600);
    auto* ilk = new QPushButton(QStringLiteral("ilk"), ekran);
    auto* alan = new QLineEdit(ekran);
    alan->move(0, 40);
    ASSERT_TRUE(etkinPencere());
    alan->setFocus();
    ASSERT_TRUE(alan->hasFocus());

    DenemeOgretici o;
    o.baglam = ekran;
    QCoro::waitFor(o.goster());
    ASSERT_NE(o.calisan(), nullptr);
    auto* atla = o.calisan()->findChild<QPushButton*>(QStringLiteral("atla"));
    ASSERT_TRUE(atla && atla->hasFocus());
    delete alan;
    QTest::keyClick(atla, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(o.calisan(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), ilk);
}

TEST_F(OgreticiTest, KlavyeTurunEkraniUstundeAcilanEkrandaKalir)
{
    auto* turunEkrani = new QWidget(&pencere);
    auto* ustEkran = new QLineEdit(&pencere);
    ASSERT_TRUE(etkinPencere());
    DenemeOgretici o;
    o.baglam = turunEkrani;
    QCoro::waitFor(o.goster());
    ASSERT_NE(o.calisan(), nullptr);
    // Another screen opens over the tour's own, as a screen pushed while the tour shows.
    turunEkrani->hide();
    ustEkran->setFocus();
    EXPECT_TRUE(ustEkran->hasFocus());
    QTest::keyClicks(ustEkran, QStringLiteral("ab"));
    EXPECT_TRUE(ustEkran->hasFocus());
    EXPECT_EQ(ustEkran->text(), QStringLiteral("ab"));
}

TEST_F(OgreticiTest, KlavyeOklarIlerletirEscapeEkraninGeriTusuKalir)
{
    int geri = 0;
    auto* kisayol = new QShortcut(QKeySequence(Qt::Key_Escape), &pencere);
    QObject::connect(kisayol, &QShortcut::activated, [&] { ++geri; });
    ASSERT_TRUE(etkinPencere());

    DenemeOgretici o;
    o.baglam = &pencere;
    o.hedefSayisi = 3;
    int bitti = 0;
    o.onBittiFn = [&] { ++bitti; };
    QCoro::waitFor(o.goster());
    ASSERT_NE(o.calisan(), nullptr);
    auto* atla = o.calisan()->findChild<QPushButton*>(QStringLiteral("atla"));
    ASSERT_TRUE(atla && atla->hasFocus());
    QTest::keyClick(atla, Qt::Key_Right);
    EXPECT_EQ(o.calisan()->adim(), 1);
    QTest::keyClick(atla, Qt::Key_Down);
    EXPECT_EQ(o.calisan()->adim(), 2);
    // Escape leaves the screen under the tour, as it does without one.
    QTest::keyClick(atla, Qt::Key_Escape);
    EXPECT_EQ(geri, 1);
    QTest::keyClick(atla, Qt::Key_PageDown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(o.calisan(), nullptr);
    EXPECT_EQ(bitti, 1);
}

// The tour's screen is closed, and its owner then ends the tour while the skip button holds the
// keyboard, as when a screen with a tour is left before the tour is gone.
TEST_F(OgreticiTest, EkraniKapananTurAtlaOdaktaykenSilinir)
{
    auto* turunEkrani = new QWidget(&pencere);
    auto* alan = new QLineEdit(&pencere);
    ASSERT_TRUE(etkinPencere());
    QPointer<KocIsaretiOverlay> tur;
    {
        DenemeOgretici o;
        o.baglam = turunEkrani;
        QCoro::waitFor(o.goster());
        tur = o.calisan();
        ASSERT_TRUE(tur);
        auto* atla = tur->findChild<QPushButton*>(QStringLiteral("atla"));
        ASSERT_TRUE(atla && atla->hasFocus());
        delete turunEkrani;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tur);
    alan->setFocus();
    EXPECT_TRUE(alan->hasFocus()) << "the window takes the keyboard again";
}
