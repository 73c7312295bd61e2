#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/ogrenci/ogrenci_edit_ekran.h"
#include "morvena/view/okul/okul_edit_ekran.h"
#include "morvena/view/okul/okul_liste_ekran.h"

#include "okul_test_ortami.h"

#include "destek/kosul_bekle.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The screens in a real top-level window: the school page from the side menu's entry, the two
// editors by their routes. Saves screenshots when MORVENA_EKRAN_KLASORU names a folder.
class OkulPencereTest : public OkulTestOrtami {
protected:
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        OkulTestOrtami::TearDown();
    }
    void resim(const QString& ad)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(80);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(OkulPencereTest, SideMenuEntryOpensTheSchoolsAndTheEditorsOpenByRoute)
{
    const OkulEntity a = okulEkle(QStringLiteral("Atatürk Anadolu Lisesi"));
    okulEkle(QStringLiteral("Cumhuriyet Ortaokulu"));
    ogrenciEkle(a.a, 12, QStringLiteral("Ali Yılmaz"), QStringLiteral("ali@okul.com"));

    OgreticiSol ogretici;
    SolMenu menu(ogretici, [] {});
    ASSERT_EQ(SolMenu::sayfalar(true).front().rota, OkulListeController::rota);
    menu.sayfalarBolumu()->satirlar().front()->tikla();
    auto* liste = qobject_cast<OkulListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->window(), kok.window());
    bekle(liste->liste()->state(), 100);
    // Under a loaded machine the first load may still be on its way.
    kosulGerceklesene([&] { return liste->c()->kayitSayisi() == 2; }, 10000);
    EXPECT_EQ(liste->c()->kayitSayisi(), 2);
    resim(QStringLiteral("okul_liste"));

    // The add button opens the editor; Escape goes back to the list.
    liste->findChild<QToolButton*>(QStringLiteral("ekle"))->click();
    auto* okulEdit = qobject_cast<OkulEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(okulEdit);
    hazirBekle(okulEdit);
    EXPECT_TRUE(okulEdit->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), okulEdit->adAlani());
    resim(QStringLiteral("okul_edit"));
    QTest::keyClick(okulEdit->adAlani(), Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran->nav.mevcut() == liste; }, 5000);
    EXPECT_EQ(ekran->nav.mevcut(), liste);

    auto* ogrenci = qobject_cast<OgrenciEditEkran*>(
        ekran->nav.push(OgrenciEditController::rota, OgrenciEditControllerArgument{{}, true}));
    ASSERT_TRUE(ogrenci);
    hazirBekle(ogrenci);
    EXPECT_TRUE(ogrenci->isVisible());
    EXPECT_EQ(ogrenci->c()->asama(), ControllerBase::Asama::hazir);
    EXPECT_TRUE(ogrenci->c()->isDenemeVarsayilanlari());
    EXPECT_FALSE(ogrenci->denemeBlogu()->isHidden());
    resim(QStringLiteral("ogrenci_edit"));
    QTest::keyClick(ogrenci->alan(OgrenciEditController::ad), Qt::Key_Left, Qt::AltModifier);
    kosulGerceklesene([&] { return ekran->nav.mevcut() == liste; }, 5000);
    EXPECT_EQ(ekran->nav.mevcut(), liste);
}

}
