#include "morvena/view/kamera/kamera_ekran.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "../kagit/kagit_dil.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kamera::KameraController;
using kamera::KameraControllerArgument;
using kamera::KameraEkran;

class KameraEkranTest : public ::testing::Test {
public:
    void SetUp() override
    {
        kagitTurkceYukle();
        KameraController::baglantilar() = {};
        KameraController::kameraListesiniSifirla();
        ekran.bosEkranAc();
        KameraEkran::kaydet();
    }
    void TearDown() override { KameraController::baglantilar() = {}; }

    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
};

TEST_F(KameraEkranTest, KamerasizYukleniyorVeGeriDonus)
{
    KameraControllerArgument a;
    a.kagitServis = std::make_shared<KagitServis>();
    auto* e = qobject_cast<KameraEkran*>(ekran.nav.push(QString::fromLatin1(kamera::kameraEkranRota), a));
    ASSERT_TRUE(e);
    QTest::qWait(20);
    EXPECT_FALSE(e->c()->kameraAktif());
    EXPECT_FALSE(e->c()->mesgul());  // ready: frames would be handled
    auto* yenile = e->findChild<QPushButton*>(QStringLiteral("kamerayiYenile"));
    ASSERT_TRUE(yenile);
    EXPECT_FALSE(yenile->accessibleName().isEmpty());
    for (auto* b : e->findChildren<QToolButton*>())
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    EXPECT_TRUE(e->findChild<QWidget*>(QStringLiteral("yukleniyor"))->isVisibleTo(e));
    EXPECT_FALSE(e->findChild<QWidget*>(QStringLiteral("kameraWidget"))->isVisibleTo(e));
    ekran.kap.show();
    ekran.kap.activateWindow();
    QTest::qWaitForWindowActive(&ekran.kap);
    const int derinlik = ekran.nav.derinlik();
    QTest::keyClick(e, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(ekran.nav.derinlik(), derinlik - 1);
}

}
