/*
 * Opens real windows and a real engine and checks how they host, size, focus and release their
 * content. Tests of the full application go through AcikPencere, which opens a LumenoWindow on a
 * project with a temporary home; from there controller() leads to the view and the engine. Opening
 * returns before the application is known to run, so tests that need it running wait in basladi()
 * first. Activation is either sent by hand as an event or requested from the window system, and
 * one test drives the engine with no window at all.
 */
#include "arayuz/motor/kanal_adlari.h"
#include "runner/eklenti/eklentiler.h"
#include "runner/lumeno/lumeno_motor.h"
#include "runner/lumeno/lumeno_view_controller.h"
#include "runner/lumeno_window.h"
#include "runner/win32_window.h"

#include "destek/kosul_bekle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// The application keeps its folders in a temporary home, never the user's own.
void geciciEv()
{
    // Being static, the folder is shared by all calls and lasts until the process exits, so no
    // window loses its home while it is open.
    static QTemporaryDir ev;
    qputenv("HOME", ev.path().toUtf8());
    qputenv("XDG_DATA_HOME", (ev.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (ev.path() + "/config").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (ev.path() + "/Belgeler").toUtf8());
}

// The home is set before the project is built, so a window opened with the result already sees the
// temporary folders. If MORVENA_DATA_DIR is unset, klasor is empty.
LumenoProje gercekProje()
{
    geciciEv();
    LumenoProje p;
    p.klasor = qEnvironmentVariable("MORVENA_DATA_DIR");
    p.argumanlar = {"--deneme"};
    return p;
}

// Opens the window as the program does and waits until the application has run on its view.
struct AcikPencere {
    // Must stay declared before acildi: members are initialised in this order, and the next one
    // calls Open on this one.
    LumenoWindow pencere{gercekProje()};
    bool acildi = pencere.Open(QStringLiteral("Morvena"), {10, 10}, {1280, 720});

    bool basladi()
    {
        // A missing controller also ends the wait, so a failed opening is reported at once instead
        // of after 10 seconds. The line below then tells the two outcomes apart.
        kosulGerceklesene([&] { return !pencere.controller() || pencere.controller()->basladi(); }, 10000);
        return pencere.controller() && pencere.controller()->basladi();
    }
};
}

TEST(LumenoWindow, UygulamayiAcarVeGorunumuBarindirir)
{
    AcikPencere a;
    ASSERT_TRUE(a.acildi) << qPrintable(a.pencere.controller() ? QString() : QString("no engine"));
    QWidget* w = a.pencere.GetHandle();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Morvena");
    EXPECT_EQ(w->geometry(), QRect(10, 10, 1280, 720));
    ASSERT_TRUE(a.basladi());
    EXPECT_EQ(a.pencere.controller()->girisSonucu(), 0);

    QWidget* view = a.pencere.controller()->view();
    EXPECT_EQ(view->parentWidget(), w);
    EXPECT_EQ(view->geometry(), a.pencere.ClientArea());
    // The application's root shows the welcome screen inside the view.
    kosulGerceklesene([&] { return view->findChild<QWidget*>(QStringLiteral("KarsilamaEkrani")) != nullptr; }, 10000);
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("KarsilamaEkrani")), nullptr);

    w->resize(800, 600);
    // Runs pending events so that any layout work the resize queued is done before the view is
    // measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->geometry(), a.pencere.ClientArea());
    EXPECT_EQ(view->size(), QSize(800, 600));
}

// An activation of the window hands the keys to its content only when no control inside it has
// them: after a dialog or a menu closes they stay on the control that had them.
TEST(LumenoWindow, EtkinlesinceOdakIcerdekiKontroldeKalir)
{
    AcikPencere a;
    ASSERT_TRUE(a.acildi);
    ASSERT_TRUE(a.basladi());
    QWidget* w = a.pencere.GetHandle();
    QWidget* view = a.pencere.controller()->view();
    view->setFocus();
    // sendEvent delivers this synchronously, with no window manager involved. The checks read the
    // window's own focusWidget(), which remembers the focused child even while the window is not
    // active.
    QEvent etkin(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &etkin);
    EXPECT_EQ(w->focusWidget(), view);
    auto* alan = new QLineEdit(view);
    alan->show();
    alan->setFocus();
    ASSERT_EQ(w->focusWidget(), alan);
    QCoreApplication::sendEvent(w, &etkin);
    EXPECT_EQ(w->focusWidget(), alan) << (w->focusWidget() ? qPrintable(w->focusWidget()->objectName()) : "nothing");
    // With the keys on nothing the content takes them.
    alan->clearFocus();
    QCoreApplication::sendEvent(w, &etkin);
    EXPECT_EQ(w->focusWidget(), view);
    delete alan;
}

TEST(LumenoWindow, EklentilerSiraylaKaydedilir)
{
    AcikPencere a;
    ASSERT_TRUE(a.acildi);
    LumenoMotor* m = a.pencere.controller()->motor();
    std::vector<std::string> beklenen;
    // The table supplies both the names and their order, so a missing, extra or reordered plugin
    // fails the comparison. Nothing waits for basladi() here: the plugins must be registered by
    // the time Open returns.
    for (const auto& e : eklentiTablosu()) {
        beklenen.push_back(e.ad);
        EXPECT_TRUE(m->kanalVar(e.kanal)) << e.kanal;
    }
    EXPECT_EQ(m->kayitliEklentiler(), beklenen);
}

TEST(LumenoWindow, KutuphaneYoksaAcilmaz)
{
    // The folder exists but holds nothing to load, and Open has to report that by returning false.
    QTemporaryDir bos;
    LumenoProje p;
    p.klasor = bos.path();
    LumenoWindow pencere(p);
    EXPECT_FALSE(pencere.Open(QStringLiteral("Morvena"), {10, 10}, {1280, 720}));
}

TEST(LumenoWindow, KapaninceDonguBiterSinifKaldirilir)
{
    {
        // The inner block destroys the window before the class-wide checks at the end are read.
        AcikPencere a;
        ASSERT_TRUE(a.acildi);
        EXPECT_TRUE(Win32Window::ClassRegistered());
        a.pencere.SetQuitWhenClosed(true);
        ASSERT_TRUE(a.basladi());
        // Fires only once exec() is running. A quit requested before that would have no effect,
        // and the loop would then go on until the timeout.
        QTimer::singleShot(0, a.pencere.GetHandle(), [&] { a.pencere.GetHandle()->close(); });
        // If closing the window does not end the loop, this ends it after 5 seconds and sets
        // zamanAsimi, so the test fails instead of hanging.
        QTimer emniyet;
        emniyet.setSingleShot(true);
        bool zamanAsimi = false;
        QObject::connect(&emniyet, &QTimer::timeout, [&] { zamanAsimi = true; QCoreApplication::quit(); });
        emniyet.start(5000);
        QCoreApplication::exec();
        EXPECT_FALSE(zamanAsimi);
        // The LumenoWindow object is still alive here; closing alone must already have cleared its
        // handle and controller.
        EXPECT_EQ(a.pencere.GetHandle(), nullptr);
        EXPECT_EQ(a.pencere.controller(), nullptr);
    }
    EXPECT_EQ(Win32Window::LiveCount(), 0);
    EXPECT_FALSE(Win32Window::ClassRegistered());
}

TEST(LumenoMotor, KanalMesajlariEklentiyeGiderCevapBirKezDoner)
{
    LumenoMotor m(gercekProje());
    ASSERT_TRUE(m.yuklendi()) << qPrintable(m.hata());
    // There is no window to do it, so the test registers the plugins itself before it sends
    // messages.
    eklentileriKaydet(m);
    // Replies are collected in call order and counted without running an event loop, so each must
    // arrive before mesajIsle returns. A reply sent twice would make four, a lost one two. An
    // unknown channel and an unparsable message must be answered too, with ok false.
    std::vector<std::string> cevaplar;
    m.mesajIsle(KanalAdlari::izinler, R"({"m":"kontrol","a":{}})", [&](std::string c) { cevaplar.push_back(c); });
    m.mesajIsle("morvena/yok", R"({"m":"x"})", [&](std::string c) { cevaplar.push_back(c); });
    m.mesajIsle(KanalAdlari::izinler, "bozuk", [&](std::string c) { cevaplar.push_back(c); });
    ASSERT_EQ(cevaplar.size(), 3u);
    EXPECT_EQ(cevaplar[0], R"({"ok":true,"d":{"durum":"verildi"}})");
    EXPECT_NE(cevaplar[1].find("\"ok\":false"), std::string::npos);
    EXPECT_NE(cevaplar[2].find("\"ok\":false"), std::string::npos);
}

TEST(LumenoWindow, FontDegisinceMotorYenidenYukler)
{
    AcikPencere a;
    ASSERT_TRUE(a.acildi);
    LumenoMotor* m = a.pencere.controller()->motor();
    QEvent olay(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(a.pencere.GetHandle(), &olay);
    // Exactly one: a load counted while the window opened would make it two.
    EXPECT_EQ(m->fontYuklemeSayisi(), 1);
}

// The window hands its content the keys on activation only when nothing inside holds them: a
// control that had them before the window lost them (to a dialog, another window) gets them back.
TEST(Win32Window, EtkinlesinceOdakIcerikteKalir)
{
    Win32Window pencere;
    ASSERT_TRUE(pencere.Open(QStringLiteral("Morvena"), {10, 10}, {400, 300}));
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("icerik"));
    // The container refuses focus, and the button under test is the second one. A window that
    // merely passed the keys to its first control would leave them on ilk, and the check would
    // catch it.
    icerik->setFocusPolicy(Qt::NoFocus);
    new QPushButton(QStringLiteral("ilk"), icerik);
    auto* ikinci = new QPushButton(QStringLiteral("ikinci"), icerik);
    ikinci->setObjectName(QStringLiteral("ikinci"));
    ikinci->move(0, 40);
    pencere.HostContent(icerik);
    QWidget* w = pencere.GetHandle();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ikinci->setFocus();
    ASSERT_TRUE(kosulGerceklesene([&] { return QApplication::focusWidget() == ikinci; }, 5000));
    // A second top-level window takes the activation, so the first really loses it and gets it
    // back. The window system does this asynchronously, hence the wait after each request.
    QWidget baska;
    baska.resize(100, 100);
    baska.show();
    baska.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&baska));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(kosulGerceklesene([&] { return QApplication::focusWidget() == ikinci; }, 5000))
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
}

// The window taking the keys again (a dialog closed, the window manager hands it back): the
// control that had them keeps them; with none, the hosted content takes them.
TEST(Win32Window, EtkinlesinceOdakKontroldeKalir)
{
    // Each round opens a fresh window, so focus from the first case cannot carry over into the
    // second.
    for (const bool kontrolde : {true, false}) {
        SCOPED_TRACE(kontrolde ? "a control had the keys" : "no control had them");
        Win32Window pencere;
        ASSERT_TRUE(pencere.Open(QStringLiteral("Morvena"), {10, 10}, {640, 480}));
        auto* icerik = new QWidget;
        auto* alan = new QLineEdit(icerik);
        pencere.HostContent(icerik);
        if (kontrolde)
            alan->setFocus();
        QEvent etkin(QEvent::WindowActivate);
        QCoreApplication::sendEvent(pencere.GetHandle(), &etkin);
        // With no control focused, the keys must go to the hosted widget itself, not to the line
        // edit inside it.
        EXPECT_EQ(pencere.GetHandle()->focusWidget(), kontrolde ? static_cast<QWidget*>(alan) : icerik);
        pencere.Close();
    }
}
