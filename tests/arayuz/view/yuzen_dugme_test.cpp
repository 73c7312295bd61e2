/*
 * Checks the two floating buttons, 1 for the chat and 2 for the tutorials, and the assistant
 * panel, all governed by one process-wide service. The service keeps the buttons' places and
 * visibility flags, signals each change and stores places through the preferences link that the
 * fixture installs. A button widget reads its place from the service and hands a drop back to it,
 * where it is limited to the window and saved. The assistant panel and its bubble exclude each
 * other: the bubble returns when the panel is gone. Because the service outlives each test, it is
 * reset before and after.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/motor/navigasyon.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {
// The settings environment is a member, so it is ready before SetUp uses the store and still there
// while TearDown runs.
class YuzenDugmeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s().sifirla();
        // The preferences link over the store's box, as the application installs it.
        TercihBaglantisi::set(
            [](const QString& a) -> std::optional<QVariant> {
                // A missing key has to come back as no value and not as an empty text, so that the
                // service can tell a place never saved from a saved one.
                if (auto v = TercihDeposu::getString(a))
                    return QVariant(*v);
                return std::nullopt;
            },
            [](const QString& a, const QVariant& d) { TercihDeposu::setString(a, d.toString()); });
    }
    void TearDown() override
    {
        // Screens and routes belong to a process-wide navigator and would otherwise be carried
        // into the next test.
        Navigasyon::instance().temizle();
        s().sifirla();
        TercihBaglantisi::set({}, {});
    }
    static YuzenDugmeServis& s() { return YuzenDugmeServis::inst(); }
    TestAyarOrtami ortam;
};
}

TEST_F(YuzenDugmeTest, IlkCalismadaVarsayilanYerler)
{
    QCoro::waitFor(s().init());
    // The buttons stand 80 from the right edge, 1280 - 80 = 1200. The first is 100 above the
    // middle, 720 / 2 - 100 = 260, the second 40 below it, 360 + 40 = 400.
    EXPECT_EQ(s().konum(1, {1280, 720}), QPointF(1200, 260));
    EXPECT_EQ(s().konum(2, {1280, 720}), QPointF(1200, 400));
}

TEST_F(YuzenDugmeTest, BirakmaSinirlanirVeKalici)
{
    // A dropped button is held between 20 and the window size less 80 on each axis, here 920
    // across and 520 down. So 990 becomes 920, 5 becomes 20, and 920 with 520 is already on the
    // limit and stays.
    const QSizeF w(1000, 600);
    struct Durum {
        QPointF birakilan, beklenen;
    } tablo[] = {
        {{-30, 300}, {20, 300}}, {{990, 300}, {920, 300}}, {{400, 5}, {400, 20}},
        {{400, 590}, {400, 520}}, {{920, 520}, {920, 520}}, {{921, 19}, {920, 20}},
    };
    for (const auto& d : tablo)
        EXPECT_EQ(YuzenDugmeServis::birakmaKonumu(d.birakilan, w), d.beklenen) << d.birakilan.x() << "," << d.birakilan.y();

    QCoro::waitFor(s().mesajDugmesiSuruklendi(20, 300));
    QCoro::waitFor(s().ogreticiDugmesiSuruklendi(920, 40));
    // The restart and the reset drop what is held in memory, so the places read after init can
    // only come from the store.
    ortam.yenidenBaslat();
    s().sifirla();
    QCoro::waitFor(s().init());
    EXPECT_EQ(s().konum(1, w), QPointF(20, 300));
    // A saved place is kept even when the window is narrower now.
    EXPECT_EQ(s().konum(2, {500, 300}), QPointF(920, 40));
}

TEST_F(YuzenDugmeTest, DugmeSurukleyipBirakinca)
{
    QCoro::waitFor(s().init());
    QWidget katman;
    katman.resize(1000, 600);
    YuzenDugme d(1, &katman);
    // Without a saved place the default follows the layer's size: 1000 - 80 = 920 and 600 / 2 -
    // 100 = 200.
    EXPECT_EQ(d.dugmeKonumu(), QPointF(920, 200));
    d.birak({-30, 700});
    // Both axes are limited separately: -30 rises to 20 and 700 falls to 600 - 80 = 520. The
    // limited place is stored, not the raw drop.
    EXPECT_EQ(d.dugmeKonumu(), QPointF(20, 520));
    EXPECT_EQ(TercihDeposu::getDouble(YuzenDugmeServis::anahtarMesajX), 20.0);
    EXPECT_EQ(TercihDeposu::getDouble(YuzenDugmeServis::anahtarMesajY), 520.0);
}

TEST_F(YuzenDugmeTest, BayraklarAkisaBildirirVeSesiSecer)
{
    int olay = 0;
    QStringList sesler;
    s().sesCal = [&](const QString& y) { sesler << y; };
    QObject::connect(&s(), &YuzenDugmeServis::durum, [&] { ++olay; });
    // The argument silences the sound only; the flag is set and the change is signalled all the
    // same.
    QCoro::waitFor(s().mesajDugmeGoster(false));
    EXPECT_TRUE(s().mesajDugme);
    EXPECT_TRUE(sesler.isEmpty());
    QCoro::waitFor(s().mesajDugmeGoster());
    EXPECT_EQ(sesler.size(), 1);
    QCoro::waitFor(s().ogreticiDugmeGoster());
    EXPECT_EQ(sesler.size(), 2);
    QCoro::waitFor(s().mesajDugmeKapat());
    EXPECT_FALSE(s().mesajDugme);
    // Three shows and one close give four signals, so showing a button that is already shown
    // signals again.
    EXPECT_EQ(olay, 4);
}

TEST_F(YuzenDugmeTest, DokunmaEkraniAcarVeGizler)
{
    auto& nav = Navigasyon::instance();
    QStringList acilan;
    nav.kaydet(YardimRota::mesaj, [&] { acilan << YardimRota::mesaj; return new EkranBase; });
    nav.kaydet(YardimRota::ogreticiler, [&] { acilan << YardimRota::ogreticiler; return new EkranBase; });
    QCoro::waitFor(s().mesajEkraniKaydirildi(340.5));
    QCoro::waitFor(s().mesajDugmeGoster(false));
    // A tap does two things: it opens the button's screen and lowers its flag, so the button does
    // not float over the screen it opened.
    QCoro::waitFor(s().mesajDugmeTiklandi());
    ASSERT_NE(nav.mevcut(), nullptr);
    EXPECT_FALSE(s().mesajDugme);
    QCoro::waitFor(s().ogreticiDugmeGoster());
    QCoro::waitFor(s().ogreticiDugmeTiklandi());
    EXPECT_EQ(acilan, (QStringList{YardimRota::mesaj, YardimRota::ogreticiler}));
    EXPECT_FALSE(s().ogreticiDugme);
}

TEST_F(YuzenDugmeTest, AsistanPaneliBirKezAcilir)
{
    QWidget pencere;
    pencere.resize(800, 600);
    s().showCustomDialog(&pencere);
    QWidget* panel = s().asistanPaneli();
    ASSERT_NE(panel, nullptr);
    auto t = s().asistanKapat();
    Q_UNUSED(t);
    // The bubble stays away as long as the panel exists.
    EXPECT_FALSE(s().balon);
    // A second request while it is open opens nothing further.
    s().showCustomDialog(&pencere);
    EXPECT_EQ(s().asistanPaneli(), panel);
    // The panel is destroyed directly, without going through the service, which still has to
    // notice it: its pointer becomes null and the bubble comes back.
    delete panel;
    EXPECT_EQ(s().asistanPaneli(), nullptr);
    EXPECT_TRUE(s().balon);
}

TEST_F(YuzenDugmeTest, MesajDugmesiVeCarpisiAdlariylaErisimde)
{
    QWidget katman;
    katman.resize(800, 600);
    // Declared before the button, which keeps only its address, so that it is destroyed after the
    // button.
    Gozlenebilir<int> adet(0);
    YuzenDugme d(1, &katman, &adet);
    katman.show();
    const auto adi = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        // The query gives null for a widget without an accessible interface; the empty name then
        // fails the comparison instead of crashing.
        return i ? i->text(QAccessible::Name) : QString();
    };
    const QString mesaj = DilGenel::inst().mesajYazin();
    EXPECT_EQ(adi(&d), mesaj);
    // The unread count is part of its name.
    adet.set(3);
    EXPECT_EQ(adi(&d), mesaj + QStringLiteral(" (3)"));
    // Found among the layer's children, as assistive technology walks them.
    QAccessibleInterface* k = QAccessible::queryAccessibleInterface(&katman);
    ASSERT_TRUE(k);
    bool bulundu = false;
    for (int i = 0; i < k->childCount(); ++i)
        bulundu |= k->child(i) && k->child(i)->object() == &d;
    EXPECT_TRUE(bulundu);
    // Its cross takes the keyboard and closes the button.
    auto* carpi = d.findChild<QWidget*>(QStringLiteral("yuzenDugmeKapat"));
    ASSERT_TRUE(carpi);
    EXPECT_EQ(adi(carpi), DilGenel::inst().kapat() + QStringLiteral(": ") + mesaj);
    // Strong focus means that both Tab and a click can give the cross the keyboard.
    EXPECT_EQ(carpi->focusPolicy(), Qt::StrongFocus);
    // The flag has to be up first, or the check after the key press would pass without the cross
    // doing anything.
    QCoro::waitFor(s().mesajDugmeGoster(false));
    ASSERT_TRUE(s().mesajDugme);
    QTest::keyClick(carpi, Qt::Key_Return);
    kosulGerceklesene([&] { return !s().mesajDugme; }, 10000);
    EXPECT_FALSE(s().mesajDugme);
}

// Escape closes the assistant panel wherever its focus is, and so does a click on the dark barrier
// beside it; a click on the panel itself keeps it open. The keys go to the panel while it is open
// and back to the control that had them once it closes.
TEST_F(YuzenDugmeTest, AsistanPaneliEscapeVePerdeTiklamasiylaKapanir)
{
    QWidget pencere;
    pencere.resize(800, 600);
    // This field has the focus before the panel opens, so it is the one that has to get it back in
    // each round.
    auto* alan = new QLineEdit(&pencere);
    pencere.show();
    pencere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    alan->setFocus();
    // The producer supplies the panel's content. At 320 by 420 in a window of 800 by 600 it leaves
    // a strip of barrier around it, where the click at (3, 3) lands.
    s().asistanPaneliUretici = [](QWidget* ebeveyn) {
        auto* panel = new QWidget(ebeveyn);
        panel->setMinimumSize(320, 420);
        (new QLineEdit(panel))->setObjectName(QStringLiteral("arama"));
        return panel;
    };
    enum class Nasil { escapeAlanda, escapePerdede, perdeTiklamasi };
    for (Nasil n : {Nasil::escapeAlanda, Nasil::escapePerdede, Nasil::perdeTiklamasi}) {
        SCOPED_TRACE(int(n));
        s().showCustomDialog(&pencere);
        // The service returns the barrier, which contains the panel. The guarded pointer turns
        // null when the barrier is deleted, so it can be tested after closing.
        QPointer<QWidget> perde = s().asistanPaneli();
        ASSERT_TRUE(perde);
        auto* arama = perde->findChild<QLineEdit*>(QStringLiteral("arama"));
        ASSERT_TRUE(arama);
        EXPECT_EQ(QApplication::focusWidget(), arama);
        QWidget* panel = arama->parentWidget();
        // A click on the panel keeps it.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(perde && perde->isVisible());
        switch (n) {
        case Nasil::escapeAlanda: QTest::keyClick(arama, Qt::Key_Escape); break;
        case Nasil::escapePerdede: QTest::keyClick(perde, Qt::Key_Escape); break;
        case Nasil::perdeTiklamasi: QTest::mouseClick(perde, Qt::LeftButton, {}, QPoint(3, 3)); break;
        }
        EXPECT_TRUE(kosulGerceklesene([&] { return !perde || !perde->isVisible(); }, 3000));
        // Deferred deletions are not carried out by processing events at this loop level, so they
        // are delivered explicitly before the pointer is expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(perde);
        EXPECT_TRUE(s().balon);
        EXPECT_EQ(QApplication::focusWidget(), alan);
    }
    s().asistanPaneliUretici = {};
}
