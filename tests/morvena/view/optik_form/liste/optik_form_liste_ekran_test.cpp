// The form list screen offscreen: its menus, title, rows and the coach marks.
#include "form_liste_ortami.h"

#include "arayuz/widget/liste_parcalari.h"
#include "morvena/view/optik_form/liste/form_widget.h"
#include "morvena/view/optik_form/liste/optik_form_liste_ekran.h"

#include "destek/kosul_bekle.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// The tests here drive the real screen through the navigator instead of building the widget by
// hand, so its controller goes through its own start-up steps before anything is checked.
class OptikFormListeEkranTest : public FormListeTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines after it use the environment it prepares.
        // kaydet() has to come before ac(), which pushes the route and expects an
        // OptikFormListeEkran on top.
        FormListeTest::SetUp();
        OptikFormListeEkran::kaydet();
        ortam.kap.resize(800, 600);
    }
    // Opens the list and returns it once the controller has reached the hazir stage, waiting up to
    // 30 seconds. The outcome of the wait is dropped and a null is returned when another screen is
    // on top, so callers assert the pointer first. Data a test wants listed has to be stored
    // before this call.
    OptikFormListeEkran* ac()
    {
        ortam.nav.push(OptikFormListeController::rota);
        auto* e = ustte<OptikFormListeEkran>();
        if (e)
            kosulGerceklesene([e] { return e->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
        // Work queued by the ready step runs here, so callers see the screen settled.
        kuyrukBosalana();
        return e;
    }
};

// Turkish has one entry more than English in both the create menu (4 against 3) and the special
// form menu (6 against 5), while the other two menus keep their size. The language is set before
// the screen is opened, and each round opens a new one.
TEST_F(OptikFormListeEkranTest, SubMenusFollowTheLanguage)
{
    struct Durum {
        const char* dil;
        int olustur;
        int ozel;
    };
    for (const Durum& d : {Durum{"tr", 4, 6}, Durum{"en", 3, 5}}) {
        dilSec(d.dil);
        auto* e = ac();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->formlariOlusturAltMenu()->actions().size(), d.olustur) << d.dil;
        EXPECT_EQ(e->ozelformAltMenu()->actions().size(), d.ozel) << d.dil;
        EXPECT_EQ(e->digerAltMenu()->actions().size(), 2);
        EXPECT_EQ(e->anaMenu()->actions().size(), 6);
        // The 40-question entry closes the menu in both languages, so last() finds it whether
        // there are 6 entries or 5.
        EXPECT_EQ(e->ozelformAltMenu()->actions().last()->text(), Dil::inst().standartAdetSoru(40));
        ortam.nav.pop();
    }
}

// Three forms are stored, but B and C sit inside K. The top level is therefore A and K, and the
// title must say 2.
TEST_F(OptikFormListeEkranTest, TheTitleCountsAFolderOnceAndGoesWithSetting1)
{
    formEkle(QStringLiteral("A"));
    const auto k = klasorEkle(QStringLiteral("K"));
    uyelikEkle(k, *formEkle(QStringLiteral("B")));
    uyelikEkle(k, *formEkle(QStringLiteral("C")));
    auto* e = ac();
    ASSERT_TRUE(e);
    ASSERT_TRUE(kosulGerceklesene([e] { return e->c()->kayitSayisi() == 2; }, 10000));
    // The title may follow the count a little later, so it gets its own wait. The result is
    // ignored because the next line checks the same text and prints the actual one on failure.
    kosulGerceklesene([e] { return e->baslik()->text() == Dil::inst().optikFormlar() + QStringLiteral(" (2)"); }, 5000);
    EXPECT_EQ(e->baslik()->text(), Dil::inst().optikFormlar() + QStringLiteral(" (2)"));
    optik_form::Ayar().setKayitSayisiniGoster(1);
    // The setting is written first, then a new Ayar is handed to the controller. The title has to
    // follow within this call, as nothing is waited for afterwards.
    e->c()->ayar.set(optik_form::Ayar());
    EXPECT_EQ(e->baslik()->text(), Dil::inst().optikFormlar());
    EXPECT_FALSE(e->silDugmesi()->isVisibleTo(e));
    // Selecting all puts the number of chosen rows in the title, shows the delete button and turns
    // the back button into a close button.
    e->c()->secimDegistir(true);
    EXPECT_TRUE(e->silDugmesi()->isVisibleTo(e));
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("2"));
    EXPECT_EQ(e->geriDugmesi()->accessibleName(), DilGenel::inst().kapat());
}

TEST_F(OptikFormListeEkranTest, RowsShowTheQuestionCountAndThePaperAndFoldersCloseOnRebuild)
{
    auto a4 = formEkle(QStringLiteral("Dort"), 25, 4);
    OptikFormEntity a3;
    // This form has no question count and no known paper, so its subtitle stops after the 0.
    a3.d = 6;
    EXPECT_EQ(FormWidget::formAltBaslik(*a4), Dil::inst().soru() + QStringLiteral(" : 25    A4"));
    EXPECT_EQ(FormWidget::formAltBaslik(a3), Dil::inst().soru() + QStringLiteral(" : 0"));
    const auto k = klasorEkle(QStringLiteral("K"));
    uyelikEkle(k, *formEkle(QStringLiteral("Icerde"), 12, 3));
    auto* e = ac();
    ASSERT_TRUE(e);
    // Two rows for three forms' worth of data: Dort and the folder. Icerde belongs to the folder's
    // own rows and is not in satirlar().
    ASSERT_TRUE(kosulGerceklesene([e] { return e->agac()->satirlar().size() == 2; }, 30000));
    auto satirlar = e->agac()->satirlar();
    EXPECT_EQ(satirlar[0]->baslik()->text(), QStringLiteral("Dort"));
    EXPECT_EQ(satirlar[0]->altBaslik()->text(), FormWidget::formAltBaslik(*a4));
    EXPECT_EQ(satirlar[0]->accessibleName(), QStringLiteral("Dort"));
    FormWidget* klasor = satirlar[1];
    ASSERT_TRUE(klasor->item()->isKlasor());
    EXPECT_EQ(klasor->altBaslik()->text(), QStringLiteral("1 ") + Dil::inst().optikForm());
    EXPECT_FALSE(klasor->icerik()->isVisibleTo(klasor));
    ASSERT_EQ(klasor->formSatirlari().size(), 1);
    EXPECT_FALSE(klasor->formSatirlari()[0]->isUstSeviye());
    // Its own control opens it and keeps the state in the node; a tap does the same by default.
    klasor->acmaDugmesi()->click();
    EXPECT_TRUE(klasor->item()->isAcik);
    EXPECT_TRUE(klasor->icerik()->isVisibleTo(klasor));
    bekle(e->c()->formlariListele());
    // The rows are built anew; the old ones go with deleteLater.
    (void)QTest::qWaitFor([e] {
        // The rows are fetched again on each poll, since pointers taken before the rebuild may
        // already be deleted.
        const auto s = e->agac()->satirlar();
        return s.size() == 2 && !s[1]->item()->isAcik && !s[1]->icerik()->isVisibleTo(s[1]);
    }, 30000);
    // Replaces the old pointers; klasor still points at a row of the previous build and must not
    // be used from here on.
    satirlar = e->agac()->satirlar();
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_FALSE(satirlar[1]->item()->isAcik);
    EXPECT_FALSE(satirlar[1]->icerik()->isVisibleTo(satirlar[1]));
    bekle(e->c()->onItemTiklandi(satirlar[1]->item()));
    (void)QTest::qWaitFor([e] { return e->agac()->satirlar()[1]->icerik()->isVisibleTo(e->agac()->satirlar()[1]); }, 30000);
    EXPECT_TRUE(e->agac()->satirlar()[1]->icerik()->isVisibleTo(e->agac()->satirlar()[1]));
}

// No form is stored, so the second mark has no row widget to hold on to and carries a rectangle
// instead: on a screen 800 wide it is 780 by 40, starting at 15, 112. The other two are tied to
// buttons.
TEST_F(OptikFormListeEkranTest, TheCoachMarksShowOnceOnTheAddButtonTheFirstRowAndTheMenu)
{
    auto* e = ac();
    ASSERT_TRUE(e);
    ASSERT_TRUE(kosulGerceklesene([e] { return e->c()->ogretici.calisan() != nullptr; }, 30000));
    const auto& h = e->c()->ogretici.hedefler;
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].kimlik, QStringLiteral("ekleme"));
    EXPECT_EQ(h[0].kontrol.data(), e->ekleDugmesi());
    EXPECT_EQ(h[1].kimlik, QStringLiteral("optik_form"));
    EXPECT_FALSE(h[1].kontrol);
    EXPECT_EQ(h[1].alan, QRectF(15, 112, e->width() - 20, 40));
    EXPECT_EQ(h[2].kimlik, QStringLiteral("varsayilanekle"));
    EXPECT_EQ(h[2].kontrol.data(), e->menuDugmesi());
    EXPECT_EQ(h[2].resimYolu, QStringLiteral("assets/_standart/svg/el_tiklama.svg"));
    // Skipping counts as having seen the tour, which is what the second visit relies on.
    e->c()->ogretici.calisan()->atla();
    ortam.nav.pop();
    auto* ikinci = ac();
    ASSERT_TRUE(ikinci);
    // The tour would come with the ready step: none comes.
    kuyrukBosalana();
    EXPECT_FALSE(ikinci->c()->ogretici.calisan());
}

}
