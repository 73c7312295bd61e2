/*
 * Walks the name lists and their editors through a real window, the way a user would. The fixture
 * moves the navigator into its own top-level window, and the test clicks a side-menu entry, checks
 * the list that opens, presses its add button, leaves the editor with Escape and leaves the list
 * with Alt+Left. The whole round runs once per language over records stored beforehand. At the end
 * the editors are opened directly by route, without a list beneath them.
 */
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/ders/ders_edit_ekran.h"
#include "morvena/view/ders/ders_liste_ekran.h"
#include "morvena/view/desen/desen_edit_ekran.h"
#include "morvena/view/desen/desen_liste_ekran.h"
#include "morvena/view/kazanim/kazanim_edit_ekran.h"
#include "morvena/view/kazanim/kazanim_liste_ekran.h"
#include "morvena/view/kazanim_grup/kazanim_grup_edit_ekran.h"
#include "morvena/view/kazanim_grup/kazanim_grup_liste_ekran.h"

#include "ad_liste_test_ortami.h"

#include "destek/kosul_bekle.h"

#include <QApplication>
#include <QComboBox>

namespace {

// The four side-menu pages in a real top-level window, in Turkish and in English; the editors
// by their routes. Saves screenshots when MORVENA_EKRAN_KLASORU names a folder.
class AdListePencereTest : public AdListeTestOrtami {
protected:
    void SetUp() override
    {
        AdListeTestOrtami::SetUp();
        // The active service is shared by the process, so TearDown installs an empty one and this
        // instance does not carry over to the next test.
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        // QApplication::focusWidget() returns null while no window of the program is active, so
        // the focus check in the test depends on this activation.
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        // The screens go first and the navigator gets its former container back, because kok is a
        // member of this fixture and is destroyed soon after TearDown. Otherwise the navigator
        // would be left with a container that no longer exists.
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        AdListeTestOrtami::TearDown();
    }
    void resim(const QString& ad)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(80);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        // Without the variable the method only waits. With the folder /tmp/r the first picture
        // becomes /tmp/r/ders_liste_tr.png, and a folder that cannot be written fails the test.
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(AdListePencereTest, SideMenuEntriesOpenTheFourListsAndTheirEditors)
{
    auto k = DersStandart::standartOlustur();
    QCoro::waitFor(k);
    auto d = DesenStandart::standartOlustur();
    QCoro::waitFor(d);
    // The group is stored before the outcomes because its new id goes into the first one. The
    // second outcome keeps the default group 0, so the list has a row of either kind.
    const KazanimGrupEntity g = grupEkle(QStringLiteral("Sayılar"));
    kazanimEkle(QStringLiteral("Doğal sayılarla toplama yapar"), g.a);
    kazanimEkle(QStringLiteral("Kesirleri karşılaştırır"));

    for (const QString& dilKodu : {QStringLiteral("tr"), QStringLiteral("en")}) {
        SCOPED_TRACE(dilKodu.toStdString());
        // The translations are loaded to the end before the menu is built, so each pass builds its
        // menu and opens its screens with the texts of its own language.
        auto y = GenelAyar::inst().dilCevirileriniYukle(DilAyar(dilKodu), false);
        QCoro::waitFor(y);
        OgreticiSol ogretici;
        SolMenu menu(ogretici, [] {});
        const auto sayfalar = SolMenu::sayfalar(dilKodu == QStringLiteral("tr"));
        struct Giris {
            QString rota;
            QString resim;
        } const girisler[] = {
            {DersListeController::rota, QStringLiteral("ders_liste")},
            {DesenListeController::rota, QStringLiteral("desen_liste")},
            {KazanimListeController::rota, QStringLiteral("kazanim_liste")},
            {KazanimGrupListeController::rota, QStringLiteral("kazanim_grup_liste")},
        };
        for (const Giris& gi : girisler) {
            SCOPED_TRACE(gi.rota.toStdString());
            // The position found here is also used as the row index in the menu, so pages and rows
            // must keep the same order. If the route is absent, i ends at size() and the assertion
            // stops the test before the index is used.
            size_t i = 0;
            while (i < sayfalar.size() && sayfalar[i].rota != gi.rota)
                ++i;
            ASSERT_LT(i, sayfalar.size());
            menu.sayfalarBolumu()->satirlar()[int(i)]->tikla();
            EkranBase* e = ekran->nav.mevcut();
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(e->window(), kok.window());
            hazirBekle(e);
            auto* l = e->findChild<AnimasyonluListe*>();
            ASSERT_TRUE(l);
            bekle(l->state(), 100);
            EXPECT_GT(l->state()->gosterilenler().size(), 0u);
            resim(gi.resim + QLatin1Char('_') + dilKodu);
            // The add button opens the editor; Escape comes back to the list.
            e->findChild<QToolButton*>(QStringLiteral("ekle"))->click();
            EkranBase* ed = ekran->nav.mevcut();
            // The list stays on the navigator beneath its editor, which is why the same pointer e
            // is expected back after Escape.
            ASSERT_NE(ed, e);
            hazirBekle(ed);
            EXPECT_TRUE(ed->isVisible());
            auto* alan = ed->findChild<QLineEdit*>(QStringLiteral("ad"));
            ASSERT_TRUE(alan);
            // The name field must have the focus without a click, so that the user can type at
            // once.
            EXPECT_EQ(QApplication::focusWidget(), alan);
            resim(gi.resim + QStringLiteral("_edit_") + dilKodu);
            QTest::keyClick(alan, Qt::Key_Escape);
            // The wait ends early once the condition holds and gives up at its limit. Its result
            // is not used here, so the expectation after it decides.
            kosulGerceklesene([&] { return ekran->nav.mevcut() == e; }, 5000);
            EXPECT_EQ(ekran->nav.mevcut(), e);
            // Alt+Left leaves the list, and the wait lets that finish before the next menu entry
            // is clicked.
            QTest::keyClick(l->gorunum(), Qt::Key_Left, Qt::AltModifier);
            kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 5000);
        }
    }
    // The editors open by their names too (the quick form editor opens the pattern editor).
    for (const QString& rota : {DersEditController::rota, DesenEditController::rota, KazanimGrupEditController::rota,
                                KazanimEditController::rota}) {
        SCOPED_TRACE(rota.toStdString());
        EkranBase* e = ekran->nav.push(rota);
        ASSERT_TRUE(e);
        hazirBekle(e);
        EXPECT_TRUE(e->isVisible());
        ekran->nav.pop();
        kuyrukBosalana();
    }
    auto* ke = dynamic_cast<KazanimEditEkran*>(ekran->nav.push(KazanimEditController::rota));
    ASSERT_TRUE(ke);
    hazirBekle(ke);
    // One stored group gives two entries, the "no group" choice and the group itself. A new
    // outcome starts with neither of them selected, hence index -1.
    EXPECT_EQ(ke->grupSecimi()->count(), 2);
    EXPECT_EQ(ke->grupSecimi()->currentIndex(), -1);
}

}
