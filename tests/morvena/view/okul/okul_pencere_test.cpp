#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/ogrenci/ogrenci_edit_ekran.h"
#include "morvena/view/okul/okul_edit_ekran.h"
#include "morvena/view/okul/okul_liste_ekran.h"

#include "okul_test_ortami.h"

#include "destek/dialog_tuslari.h"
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

// Escape in the student editor with typed values asks first, on the real dialog: it opens on "keep
// editing", so Return keeps every typed value on screen; Tab and Return discards them and closes,
// storing nothing. Without typed values Escape closes at once.
TEST_F(OkulPencereTest, EscapeWithTypedDataAsksAndKeepEditingKeepsEveryValue)
{
    using C = OgrenciEditController;
    okulEkle(QStringLiteral("Ada"));
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    auto* e = qobject_cast<OgrenciEditEkran*>(ekran->nav.push(C::rota, OgrenciEditControllerArgument{}));
    ASSERT_TRUE(e);
    hazirBekle(e);
    const std::vector<std::pair<C::Alan, QString>> yazilanlar = {
        {C::numara, QStringLiteral("42")},
        {C::ad, QStringLiteral("Deniz Kaya")},
        {C::email, QStringLiteral("deniz@okul.com")},
        {C::anneTelefon, QStringLiteral("5551112233")}};
    for (const auto& [alan, metin] : yazilanlar)
        QTest::keyClicks(e->alan(alan), metin);
    const auto acikDialogYok = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible())
                return false;
        return true;
    };
    QWidget* oncekiOdak = QApplication::focusWidget();
    {
        DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
        QTest::keyClick(e->alan(C::ad), Qt::Key_Escape);
        ASSERT_TRUE(kosulGerceklesene([&] { return tuslar.acilan() == 1; }, 5000));
        EXPECT_TRUE(kosulGerceklesene(acikDialogYok, 5000));
        EXPECT_EQ(tuslar.acilisOdaklari, QStringList{dil().duzenlemeyeDevamEt()});
    }
    // The window takes the keys back, on the control that had them, once the question has ended.
    EXPECT_TRUE(kosulGerceklesene(
        [&] { return ekran->nav.overlaySayisi() == 0 && QApplication::activeWindow() == e->window(); }, 5000));
    if (oncekiOdak) {
        EXPECT_TRUE(kosulGerceklesene([&] { return QApplication::focusWidget() == oncekiOdak; }, 3000));
    }
    kuyrukBosalana();
    ASSERT_EQ(ekran->nav.mevcut(), e);
    for (const auto& [alan, metin] : yazilanlar) {
        EXPECT_EQ(e->alan(alan)->text(), metin);
        EXPECT_EQ(e->c()->metinler[alan](), metin);
    }
    {
        DialogTuslari tuslar({QList<int>{Qt::Key_Tab, Qt::Key_Return}});
        QTest::keyClick(e->alan(C::ad), Qt::Key_Escape);
        ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 5000)) << "dialogs: " << tuslar.acilan();
    }
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 0);

    auto* bos = qobject_cast<OgrenciEditEkran*>(ekran->nav.push(C::rota, OgrenciEditControllerArgument{}));
    ASSERT_TRUE(bos);
    hazirBekle(bos);
    DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
    QTest::keyClick(bos->alan(C::ad), Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != bos; }, 5000));
    EXPECT_EQ(tuslar.acilan(), 0);
    DialogSunucu::setAktif(ekran->dialog);
}

}
