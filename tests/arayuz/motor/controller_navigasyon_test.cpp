/*
 * Drives the screen stack and the controllers behind its screens, and checks the order in which
 * their init, ready and close steps run. Recording controllers write their steps to one log
 * reached through a file-wide pointer, so that pointer has to be set before a controller is
 * started. The stack is a singleton shared by the tests: the fixture registers its routes before a
 * test and empties the stack after it. Init runs inside a push, while ready steps and deletions
 * wait for the event loop, which the tests turn by hand before they look.
 */
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"

#include "destek/kosul_bekle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The log of the running test. Route factories take no arguments, so the controllers they build
// reach the log through here; a step logged while this is null would dereference null.
std::vector<std::string>* gunluk = nullptr;

class KayitController : public ControllerBase {
public:
    explicit KayitController(std::string ad) : _ad(std::move(ad)) {}

protected:
    void onInit() override
    {
        // Null without an argument or with one of another type, and then the entry has no suffix:
        // baslat(7) on "x" logs "x.init:7", a plain baslat() on "y" logs "y.init".
        const int* sayi = argumentAs<int>();
        gunluk->push_back(_ad + ".init" + (sayi ? ":" + std::to_string(*sayi) : ""));
    }
    void onReady() override { gunluk->push_back(_ad + ".ready"); }
    void onClose() override { gunluk->push_back(_ad + ".close"); }

private:
    std::string _ad;
};

class KayitEkran : public EkranBase {
public:
    explicit KayitEkran(std::string ad) { controllerAta(std::make_unique<KayitController>(std::move(ad))); }
};

class NavigasyonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the test body runs, since a push logs its init step at once.
        gunluk = &_gunluk;
        // The factories capture a pointer to a string literal, which stays valid for as long as
        // the singleton keeps the route.
        for (const char* ad : {"a", "b", "c", "d"})
            nav.kaydet(ad, [ad] { return new KayitEkran(ad); });
    }
    void TearDown() override
    {
        // Emptying the stack closes controllers that still write to the log, so the log pointer is
        // cleared last, after the events left over have had their turn.
        nav.temizle();
        nav.setKap(nullptr);
        QCoreApplication::processEvents();
        gunluk = nullptr;
    }
    // Called outside a running event loop, processEvents leaves deferred deletes alone, so they
    // are sent explicitly, for all receivers. Several rounds, because handling one event may post
    // the next.
    void donguyuCalistir()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    Navigasyon& nav = Navigasyon::instance();
    std::vector<std::string> _gunluk;
};
}

TEST(ControllerBase, AdimlarBirerKezVeSirayla)
{
    std::vector<std::string> g;
    gunluk = &g;
    {
        // The inner scope destroys the controller before the log is compared, so a second close
        // coming from its destruction would show up as well.
        KayitController c("x");
        c.hazirla(); // not started yet: ignored
        c.baslat(7);
        // A repeated start is ignored together with its argument: the log holds 7, not 8.
        c.baslat(8);
        c.hazirla();
        c.hazirla();
        c.kapat();
        c.kapat();
        EXPECT_EQ(c.asama(), ControllerBase::Asama::kapandi);
    }
    EXPECT_EQ(g, (std::vector<std::string>{"x.init:7", "x.ready", "x.close"}));
    g.clear();
    {
        KayitController c("y");
        c.baslat();
        c.kapat();
        // Once closed, a controller no longer gets ready, so no "y.ready" is logged.
        c.hazirla();
    }
    EXPECT_EQ(g, (std::vector<std::string>{"y.init", "y.close"}));
    gunluk = nullptr;
}

TEST(ControllerBase, ArgumentTurunuDenetler)
{
    std::vector<std::string> g;
    gunluk = &g;
    KayitController c("z");
    c.baslat(QString("metin"));
    // A type mismatch is answered with null instead of an exception, which is why the pointer is
    // checked before it is read below.
    EXPECT_EQ(c.argumentAs<int>(), nullptr);
    ASSERT_NE(c.argumentAs<QString>(), nullptr);
    EXPECT_EQ(*c.argumentAs<QString>(), "metin");
    gunluk = nullptr;
}

TEST_F(NavigasyonTest, BaglamEkranYokkenHataVerir)
{
    // Caught by hand because the exact message is compared, not only the exception type. FAIL is
    // reached only when nothing was thrown.
    try {
        nav.baglam();
        FAIL() << "baglam should throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Context not implement");
    }
}

TEST_F(NavigasyonTest, HazirIlkKaredenSonraCalisir)
{
    QStackedWidget kap;
    kap.resize(200, 100);
    kap.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kap));
    nav.setKap(&kap);
    nav.push("a", 1);
    // No event has been processed since the push, so init is logged and ready is not.
    EXPECT_EQ(_gunluk, (std::vector<std::string>{"a.init:1"}));
    // The outcome of the wait is not checked here: if it runs out, the comparison below fails and
    // prints the log.
    kosulGerceklesene([&] { return _gunluk.size() >= 2; }, 10000);
    EXPECT_EQ(_gunluk, (std::vector<std::string>{"a.init:1", "a.ready"}));
    EXPECT_EQ(kap.currentWidget(), nav.mevcut());
    EXPECT_EQ(nav.baglam(), nav.mevcut());
}

TEST_F(NavigasyonTest, PushPopVeBilinmeyenRota)
{
    nav.push("a");
    nav.push("b", 2);
    // An unknown route gives null and leaves the stack as it was, so the depth is still 2 below.
    EXPECT_EQ(nav.push("yok"), nullptr);
    donguyuCalistir();
    EXPECT_EQ(nav.derinlik(), 2);
    EXPECT_TRUE(nav.pop());
    EXPECT_FALSE(nav.pop()); // the last screen stays
    EXPECT_EQ(nav.derinlik(), 1);
    EXPECT_EQ(nav.mevcut()->objectName(), "a");
    // Both inits come first because the loop did not turn between the pushes. The covered screen
    // "a" gets ready too, and only the later pop closes "b".
    EXPECT_EQ(_gunluk, (std::vector<std::string>{"a.init", "b.init:2", "a.ready", "b.ready", "b.close"}));
}

TEST_F(NavigasyonTest, PopOnceOverlaylariKapatir)
{
    nav.push("a");
    nav.push("b");
    std::vector<int> kapanan;
    nav.overlayEkle([&] { kapanan.push_back(1); });
    nav.overlayEkle([&] { kapanan.push_back(2); });
    EXPECT_TRUE(nav.pop());
    // Overlays close from the newest to the oldest.
    EXPECT_EQ(kapanan, (std::vector<int>{2, 1}));
    EXPECT_EQ(nav.overlaySayisi(), 0);
    // An overlay removed by its id is forgotten without its closer being run: 3 never joins the
    // list, whose size stays 2.
    const int kimlik = nav.overlayEkle([&] { kapanan.push_back(3); });
    nav.overlayKaldir(kimlik);
    nav.pop();
    EXPECT_EQ(kapanan.size(), 2u);
}

TEST_F(NavigasyonTest, HepsiniDegistirHerControlleriBirakir)
{
    nav.push("a");
    nav.push("b");
    nav.push("c");
    donguyuCalistir();
    _gunluk.clear();
    // A QPointer turns null by itself when its object is deleted, which tells a released screen
    // from a hidden one.
    QPointer<EkranBase> eski = nav.mevcut();
    nav.hepsiniDegistir("d", 4);
    // The new screen is initialised before the old ones close, and those close from the top down.
    EXPECT_EQ(_gunluk, (std::vector<std::string>{"d.init:4", "c.close", "b.close", "a.close"}));
    EXPECT_EQ(nav.derinlik(), 1);
    donguyuCalistir();
    EXPECT_TRUE(eski.isNull()); // released, not just hidden
    EXPECT_EQ(_gunluk.back(), "d.ready");
}

TEST_F(NavigasyonTest, DegistirUstEkraniDegistirir)
{
    nav.push("a");
    nav.push("b");
    // Only the top is exchanged: a, b becomes a, c and the depth stays 2.
    nav.degistir("c");
    EXPECT_EQ(nav.derinlik(), 2);
    EXPECT_EQ(nav.mevcut()->objectName(), "c");
}

TEST_F(NavigasyonTest, PushBekleSonucuVerir)
{
    nav.push("a");
    // The screen is pushed by the call itself; the task ends when that screen is popped, with the
    // value given to pop.
    auto gorev = nav.pushBekle("b");
    donguyuCalistir();
    EXPECT_EQ(nav.mevcut()->objectName(), "b");
    nav.pop(QString("tamam"));
    const std::any sonuc = QCoro::waitFor(gorev);
    // The pointer form gives null on a wrong type, while the value form below would throw.
    ASSERT_NE(std::any_cast<QString>(&sonuc), nullptr);
    EXPECT_EQ(std::any_cast<QString>(sonuc), "tamam");
}

// The screen's deletion may come before the waiter's wake-up (a flush of deferred deletes, as a
// nested loop does): the waiter still wakes, with the result it was popped with.
TEST_F(NavigasyonTest, PushBekleEkranOnceSilinseDeSonucuVerir)
{
    nav.push("a");
    bool bitti = false;
    std::any sonuc;
    // The captures live in the lambda object and not in the coroutine frame, so `bekle` has to
    // outlive the coroutine; waiting for `gorev` at the end sees to that.
    auto bekle = [&]() -> QCoro::Task<void> {
        auto t = nav.pushBekle("b");
        sonuc = co_await t;
        bitti = true;
    };
    auto gorev = bekle();
    donguyuCalistir();
    nav.pop(true);
    // Sends deferred deletes and no other posted event, which puts the deletion ahead of a wake-up
    // still in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A bounded wait comes first: waitFor on a task that never ends would hang the run instead of
    // failing the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti; }, 30000));
    QCoro::waitFor(gorev);
    ASSERT_NE(std::any_cast<bool>(&sonuc), nullptr);
    EXPECT_TRUE(std::any_cast<bool>(sonuc));
}

TEST_F(NavigasyonTest, KapSilininceYiginBosalir)
{
    auto* kap = new QStackedWidget;
    nav.setKap(kap);
    nav.push("a");
    nav.push("b");
    // The screens die with their container. Here the controllers close from the bottom up, a
    // before b, the reverse of hepsiniDegistir.
    delete kap;
    EXPECT_EQ(nav.derinlik(), 0);
    EXPECT_EQ(_gunluk, (std::vector<std::string>{"a.init", "b.init", "a.close", "b.close"}));
}

TEST_F(NavigasyonTest, KacisVeAltSolGeriGiderIlkEkrandaHicbirSeyYapmaz)
{
    QStackedWidget kap;
    kap.resize(200, 100);
    kap.show();
    kap.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kap));
    nav.setKap(&kap);
    nav.push("a");
    nav.push("b");
    nav.push("c");
    donguyuCalistir();

    QTest::keyClick(nav.mevcut(), Qt::Key_Escape);
    EXPECT_EQ(nav.mevcut()->objectName(), "b");
    QTest::keyClick(nav.mevcut(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(nav.mevcut()->objectName(), "a");
    // The first screen has nowhere to go back to.
    QTest::keyClick(nav.mevcut(), Qt::Key_Escape);
    EXPECT_EQ(nav.derinlik(), 1);
    EXPECT_FALSE(NavigasyonGeri::isGeriVar(nav.mevcut()));

    // An open overlay closes first; the screen stays.
    nav.push("b");
    donguyuCalistir();
    EXPECT_TRUE(NavigasyonGeri::isGeriVar(nav.mevcut()));
    int kapandi = 0;
    nav.overlayEkle([&] { ++kapandi; });
    QTest::keyClick(nav.mevcut(), Qt::Key_Escape);
    EXPECT_EQ(kapandi, 1);
    EXPECT_EQ(nav.mevcut()->objectName(), "b");
    // The first Escape was used up by the overlay, so this one reaches the screen and pops "b".
    QTest::keyClick(nav.mevcut(), Qt::Key_Escape);
    EXPECT_EQ(nav.mevcut()->objectName(), "a");
}

TEST_F(NavigasyonTest, YenidenKurmaSirayiVeArgumanlariKorur)
{
    nav.push("a", 1);
    nav.push("b", 2);
    nav.push("c", 3);
    donguyuCalistir();
    // The first screen redraws itself: it stays, the ones above it are built anew.
    EkranBase* ilk = nav.mevcut();
    nav.pop();
    nav.pop();
    ilk = nav.mevcut();
    // Makes yenidenKur leave this screen in place: the log below has neither "a.close" nor
    // "a.init", and the last check finds the same object.
    ilk->setProperty("dilDegisinceKendiniKurar", true);
    nav.push("b", 2);
    nav.push("c", 3);
    donguyuCalistir();
    _gunluk.clear();
    QPointer<EkranBase> eskiUst = nav.mevcut();
    NavigasyonGeri::yenidenKur();
    donguyuCalistir();
    EXPECT_EQ(nav.derinlik(), 3);
    EXPECT_EQ(nav.mevcut()->objectName(), "c");
    EXPECT_TRUE(eskiUst.isNull());
    // Closing goes from the top down and rebuilding from the bottom up, each screen with the
    // argument of its push. The ready steps follow once both are built.
    EXPECT_EQ(_gunluk, (std::vector<std::string>{"c.close", "b.close", "b.init:2", "c.init:3", "b.ready", "c.ready"}));
    nav.pop();
    nav.pop();
    EXPECT_EQ(nav.mevcut(), ilk);
}

namespace {
// How a screen of three fields picks the control it opens on, if it picks one.
enum class OdakSecimi { yok, bildirilen, gizliyken, sonrakiTurda, hazirken, soruylaAcilir };

class OdakController : public ControllerBase {
public:
    std::function<void()> hazir;

protected:
    void onReady() override
    {
        // Empty for screens without a ready step of their own; calling an empty std::function
        // would throw.
        if (hazir)
            hazir();
    }
};

class OdakEkran : public EkranBase {
public:
    explicit OdakEkran(OdakSecimi secim)
    {
        // The screen takes ownership and hands back a plain pointer, through which the ready step
        // is set further down.
        auto* c = controllerAta(std::make_unique<OdakController>());
        for (const char* ad : {"bir", "iki", "uc"}) {
            auto* a = new QLineEdit(this);
            a->setObjectName(QString::fromLatin1(ad));
            // The size is read before the field is added, so the fields sit at 0, 30 and 60 and
            // "bir" comes first.
            a->move(0, 30 * int(alanlar.size()));
            alanlar.push_back(a);
        }
        QLineEdit* uc = alanlar[2];
        switch (secim) {
        case OdakSecimi::yok: break;
        case OdakSecimi::bildirilen: ilkKontrolAta(this, alanlar[1]); break;
        case OdakSecimi::gizliyken: uc->setFocus(); break;
        // The field is the timer's context, so the call is dropped if the field is deleted first.
        case OdakSecimi::sonrakiTurda: QTimer::singleShot(0, uc, [uc] { uc->setFocus(); }); break;
        case OdakSecimi::hazirken: c->hazir = [uc] { uc->setFocus(); }; break;
        case OdakSecimi::soruylaAcilir:
            // Its declared first control, and a question over it as it gets ready, answered on the
            // next turn.
            ilkKontrolAta(this, alanlar[1]);
            c->hazir = [] {
                Navigasyon& nav = Navigasyon::instance();
                const int soru = nav.overlayEkle({});
                QTimer::singleShot(0, &nav, [soru] { Navigasyon::instance().overlayKaldir(soru); });
            };
            break;
        }
    }
    std::vector<QLineEdit*> alanlar;
};
}

// A screen opens with the keys on its first control, or on the control it chose itself: the one
// it declared, the one it focused while being built, on the next turn or in its ready step. Qt's
// own move of the keys out of the screen below is no choice. A question the screen opens with
// comes first: the first control once it has gone.
TEST_F(NavigasyonTest, EkranIlkKontrolundeYaKendiSectigindeAcilir)
{
    struct Durum {
        OdakSecimi secim;
        const char* beklenen;
    };
    const Durum durumlar[] = {{OdakSecimi::yok, "bir"},
                              {OdakSecimi::bildirilen, "iki"},
                              {OdakSecimi::gizliyken, "uc"},
                              {OdakSecimi::sonrakiTurda, "uc"},
                              {OdakSecimi::hazirken, "uc"},
                              {OdakSecimi::soruylaAcilir, "iki"}};
    QStackedWidget kap;
    kap.resize(300, 200);
    kap.show();
    kap.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kap));
    nav.setKap(&kap);
    for (const Durum& d : durumlar) {
        // Registering the name again replaces the factory, so each pass builds its own case. The
        // choice is captured by value because the route outlives the pass.
        nav.kaydet("odak", [secim = d.secim] { return new OdakEkran(secim); });
        nav.hepsiniDegistir("a");
        donguyuCalistir();
        // The keys are in the screen below, as after typing in it.
        auto* alttaki = new QLineEdit(nav.mevcut());
        // A child added to a screen already shown stays hidden until shown itself, and a hidden
        // field cannot take the keys.
        alttaki->show();
        alttaki->setFocus();
        ASSERT_TRUE(alttaki->hasFocus());
        auto* e = static_cast<OdakEkran*>(nav.push("odak"));
        const QString beklenen = QString::fromLatin1(d.beklenen);
        EXPECT_TRUE(kosulGerceklesene(
            [&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == beklenen; }, 3000))
            << d.beklenen << " " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "-");
        // Checked again after more turns of the loop, so that a late move of the focus does not go
        // unnoticed.
        donguyuCalistir();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), beklenen);
        EXPECT_TRUE(e->isAncestorOf(QApplication::focusWidget()));
        // Back on the screen below, the keys are where they were.
        nav.pop();
        EXPECT_EQ(QApplication::focusWidget(), alttaki);
    }
}
