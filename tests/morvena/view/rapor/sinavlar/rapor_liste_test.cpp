/*
 * Tests the list from which the report menus are opened. The fixture puts the list over an empty
 * screen, replaces the pickers so that nothing is chosen, and records the stack depth after each
 * change. The tests then click the entries and read from those depths whether the list was popped
 * before the menu was pushed. Static hooks and sources are saved before they are replaced and put
 * back in TearDown.
 */
#include "morvena/view/rapor/rapor_liste_ekran.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"

#include "destek/ekran_test_ortami.h"
#include "sinavlar_test_ortami.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QCoro::Task<std::optional<sinavlar::SinavRaporController::SinavListe>> raporListeSecimYok() { co_return std::nullopt; }
// Takes the list by value, so the task holds its own copy for as long as it lives.
QCoro::Task<std::optional<sinavlar::SinavRaporController::SinavListe>> raporListeSecim(
    sinavlar::SinavRaporController::SinavListe l)
{
    co_return l;
}

// The list over an empty screen standing for the main screen, with every stack change recorded.
class RaporListeTest : public KarsilastirmaTest {
protected:
    void SetUp() override
    {
        KarsilastirmaTest::SetUp();
        // There are two controllers of the same name, one in sinavlar and one outside it, each
        // with its own hooks; both sets are saved.
        eskiSinavlar = sinavlar::SinavRaporController::baglantilar();
        eskiSinav = SinavRaporController::baglantilar();
        eskiKaynaklar = KarsilastirmaServis::varsayilanKaynaklar();
        KarsilastirmaServis::varsayilanKaynaklar() = gercekKaynaklar();
        sinavlar::SinavRaporController::baglantilar().sinavlarSec = [](std::optional<int>, std::shared_ptr<OgrenciEntity>) {
            return raporListeSecimYok();
        };
        // With no picker set, the first entry's menu has nothing to show and closes itself, as
        // MenusOpenInPlaceOfTheList expects.
        SinavRaporController::baglantilar().sinavSec = {};
        RaporListeEkran::kaydet();
        SinavRaporEkran::kaydet();
        sinavlar::SinavlarRaporEkran::kaydet();
        ortam.kap.resize(800, 600);
        ortam.kap.show();
        ortam.bosEkranAc();
        ana = ortam.nav.mevcut();
        // Connected after the empty screen is open, so that screen is not recorded. With ortam.kap
        // as context, the connection ends when that widget is destroyed.
        QObject::connect(&ortam.nav, &Navigasyon::yiginDegisti, &ortam.kap,
                         [this] { yigin.push_back(ortam.nav.derinlik()); });
    }
    void TearDown() override
    {
        sinavlar::SinavRaporController::baglantilar() = eskiSinavlar;
        SinavRaporController::baglantilar() = eskiSinav;
        KarsilastirmaServis::varsayilanKaynaklar() = eskiKaynaklar;
        KarsilastirmaTest::TearDown();
    }
    // yigin is cleared after the push, so it holds just what happens once the list is on top.
    RaporListeEkran* ac()
    {
        ortam.nav.push(RaporListeEkran::rota);
        yigin.clear();
        return qobject_cast<RaporListeEkran*>(ortam.nav.mevcut());
    }
    static QPushButton* giris(RaporListeEkran* e, int no)
    {
        return e->findChild<QPushButton*>(QStringLiteral("giris_%1").arg(no));
    }

    EkranTestOrtami ortam;
    EkranBase* ana = nullptr;
    std::vector<int> yigin;
    sinavlar::SinavRaporController::Baglantilar eskiSinavlar;
    SinavRaporController::Baglantilar eskiSinav;
    KarsilastirmaServis::Kaynaklar eskiKaynaklar;
};

TEST_F(RaporListeTest, EntriesAndTexts)
{
    RaporListeEkran* e = ac();
    ASSERT_TRUE(e);
    EXPECT_EQ(RaporListeEkran::rota, QStringLiteral("RaporListeEkran")) << "the reports tile's route";
    EXPECT_EQ(e->findChild<QLabel*>("baslik")->text(), DilGenel::inst().itemSec(DilGenel::inst().rapor()));
    const QString adlar[] = {DilGenel::inst().itemRaporlari(Dil::inst().sinav()),
                             DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()),
                             DilGenel::inst().itemRaporlari(DilGenel::inst().ogrenci())};
    const QString aciklamalar[] = {Dil::inst().sinavRaporlariAciklama(), Dil::inst().sinavlarRaporlariAciklama(),
                                   Dil::inst().ogrenciRaporlariAciklama()};
    for (int no = 1; no <= 3; ++no) {
        SCOPED_TRACE(no);
        QPushButton* d = giris(e, no);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->accessibleName(), adlar[no - 1]);
        EXPECT_EQ(d->accessibleDescription(), aciklamalar[no - 1]);
        EXPECT_EQ(d->focusPolicy(), Qt::StrongFocus);
    }
    // No per-student menu is registered here: its entry cannot be taken.
    EXPECT_FALSE(giris(e, 3)->isEnabled());
    // A click on a disabled button has no effect, so neither the current screen nor the stack may
    // change.
    QTest::mouseClick(giris(e, 3), Qt::LeftButton);
    EXPECT_EQ(ortam.nav.mevcut(), e);
    EXPECT_TRUE(yigin.empty());
    ortam.nav.kaydet(RaporListeController::ogrenciRaporRota, [] {
        return new EkranBase;
    });
    ortam.nav.pop();
    // The list is opened anew, so the entry is checked on a screen built after the route became
    // known.
    e = ac();
    ASSERT_TRUE(giris(e, 3)->isEnabled());
    QTest::mouseClick(giris(e, 3), Qt::LeftButton);
    EXPECT_EQ(yigin, (std::vector<int>{1, 2})) << "pop before push";
    // The factory gives the screen no name; the navigation sets the route as its object name.
    EXPECT_EQ(ortam.nav.mevcut()->objectName(), RaporListeController::ogrenciRaporRota);
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), ana);
}

// Each menu comes in place of the list; back, or a menu giving up, lands on the main screen.
TEST_F(RaporListeTest, MenusOpenInPlaceOfTheList)
{
    for (int no : {1, 2}) {
        SCOPED_TRACE(no);
        RaporListeEkran* e = ac();
        ASSERT_TRUE(e);
        QTest::mouseClick(giris(e, no), Qt::LeftButton);
        // At least two, not exactly two: the menu may already have closed itself and added a third
        // depth.
        ASSERT_GE(yigin.size(), 2u);
        EXPECT_EQ(yigin[0], 1) << "the list is popped first";
        EXPECT_EQ(yigin[1], 2) << "then the menu pushed over the main screen";
        // Nothing to pick: the menu closes itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ortam.nav.mevcut() == ana; }));
        EXPECT_EQ(ortam.nav.derinlik(), 1);
    }
    // Back from a menu that stays open over the picked exams.
    sinavlar::SinavRaporController::baglantilar().sinavlarSec = [this](std::optional<int>, std::shared_ptr<OgrenciEntity>) {
        return raporListeSecim(fixture.sinavlar);
    };
    RaporListeEkran* e = ac();
    QTest::mouseClick(giris(e, 2), Qt::LeftButton);
    auto* menu = qobject_cast<sinavlar::SinavlarRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    // A menu that finds nothing to load closes itself, so the test waits for the finished load
    // before it goes back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->c()->isYuklendi(); }));
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), ana);
}

}
