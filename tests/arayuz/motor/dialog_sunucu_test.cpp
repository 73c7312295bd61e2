/*
 * Checks how dialog requests are answered, first by a server that replays a script and then by one
 * that opens real dialogs. A test either installs its server as the active one and takes it away
 * at the end, or asks its own server directly. With real dialogs the test body is held in waitFor
 * until the answer comes, so whatever acts on the dialog is set up beforehand and runs from the
 * event loop meanwhile. Those tests push a screen on the shared stack first and empty it when
 * done, so that nothing carries over to the next.
 */
#include "arayuz/motor/dialog_sunucu.h"

#include "destek/dialog_tuslari.h"
#include "destek/gercek_pencere.h"

#include <gtest/gtest.h>

namespace {
// Asks through the active server and awaits the answer, so the same call meets whichever server a
// test has installed. The request lives in the coroutine frame and stays valid until the answer is
// there. A refusal is turned into a text of its own, which lets the tests compare plain strings.
QCoro::Task<QString> adSor()
{
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::metinGiris;
    istek.baslik = "Ad";
    const DialogCevap c = co_await DialogSunucu::aktif().goster(istek);
    co_return c.kabul ? c.metin : QStringLiteral("iptal");
}
}

TEST(SenaryoDialogSunucu, CevaplarSiraylaVerilirIsteklerKaydedilir)
{
    // Shared, so that the test can still read the recorded requests after handing the server over.
    auto sunucu = std::make_shared<SenaryoDialogSunucu>();
    DialogSunucu::setAktif(sunucu);
    // Answers are queued and used up one for each request: the first question is accepted with
    // this text, the second refused.
    sunucu->kabulEt("Ayşe");
    sunucu->reddet();
    EXPECT_EQ(QCoro::waitFor(adSor()), "Ayşe");
    EXPECT_EQ(QCoro::waitFor(adSor()), "iptal");
    // With the script used up every dialog is dismissed.
    EXPECT_EQ(QCoro::waitFor(adSor()), "iptal");
    // Three requests against two scripted answers: the one past the end of the script is recorded
    // as well.
    ASSERT_EQ(sunucu->istekler().size(), 3u);
    EXPECT_EQ(sunucu->istekler()[0].baslik, "Ad");
    EXPECT_EQ(sunucu->istekler()[0].tur, DialogIstek::Tur::metinGiris);
    // The active server is global, so it is taken away before another test can meet this script.
    DialogSunucu::setAktif(nullptr);
}

TEST(SenaryoDialogSunucu, CokluSecimCevabi)
{
    auto sunucu = std::make_shared<SenaryoDialogSunucu>();
    DialogSunucu::setAktif(sunucu);
    // No text, only the chosen positions in the option list: 0 and 2 stand for "a" and "c".
    sunucu->kabulEt({}, {0, 2});
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::cokluSecim;
    istek.secenekler = {"a", "b", "c"};
    const DialogCevap c = QCoro::waitFor(DialogSunucu::aktif().goster(istek));
    EXPECT_TRUE(c.kabul);
    EXPECT_EQ(c.secimler, (QList<int>{0, 2}));
    DialogSunucu::setAktif(nullptr);
}

#include "arayuz/motor/navigasyon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

namespace {
// Runs `adim` on the dialog once it is open, then lets the loop go on.
void acilincaCalistir(std::function<void(QDialog*)> adim)
{
    // The timer fires from the loop that waitFor runs, so this has to be called before the request
    // is awaited. It fires once and does nothing if no dialog is visible by then. The step is
    // captured by copy because this function has returned long before.
    QTimer::singleShot(0, [adim] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                adim(d);
                // Stops at the first match: the step may close the dialog, and the list still
                // holds pointers taken before it ran.
                return;
            }
    });
}
}

TEST(QtDialogSunucu, OlumsuzEylemAcikBirakirOnayKuraliBekletir)
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.push("bos");
    QtDialogSunucu sunucu;

    int eylem = 0;
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::onay;
    istek.onayMetni = "Evet";
    istek.iptalMetni = "Destek";
    istek.sadeceVerilenDugmeler = true;
    // With an action set, the negative button runs it and gives no answer. The dialog stays open
    // until the positive button accepts, which leaves one run of the action and an accepted
    // answer.
    istek.olumsuzEylem = [&] { ++eylem; };
    acilincaCalistir([](QDialog* d) {
        d->findChild<QPushButton*>("olumsuzDugme")->click();
        EXPECT_TRUE(d->isVisible());
        d->findChild<QPushButton*>("olumluDugme")->click();
    });
    const DialogCevap c = QCoro::waitFor(sunucu.goster(istek));
    EXPECT_TRUE(c.kabul);
    EXPECT_EQ(eylem, 1);

    // A refused text keeps the dialog open; a multiple choice answers in the order of ticking.
    DialogIstek giris;
    giris.tur = DialogIstek::Tur::metinGiris;
    // Decides whether the text may be accepted. The first click meets the empty field and is
    // refused, the second one passes with "Ali".
    giris.onayla = [](const QString& t) { return !t.isEmpty(); };
    acilincaCalistir([](QDialog* d) {
        d->findChild<QPushButton*>("olumluDugme")->click();
        EXPECT_TRUE(d->isVisible());
        d->findChild<QLineEdit*>()->setText("Ali");
        d->findChild<QPushButton*>("olumluDugme")->click();
    });
    EXPECT_EQ(QCoro::waitFor(sunucu.goster(giris)).metin, "Ali");

    DialogIstek coklu;
    coklu.tur = DialogIstek::Tur::cokluSecim;
    coklu.secenekler = {"A", "B", "C"};
    // Ticked from the start, these open the order as 0, 2. Ticking 1 makes it 0, 2, 1, and the
    // click on 0 unticks that one, which leaves 2, 1.
    coklu.secililer = {0, 2};
    acilincaCalistir([](QDialog* d) {
        // The boxes are found in the order of the options, so an index here is also the position
        // in the answer.
        auto kutular = d->findChildren<QCheckBox*>();
        kutular[1]->click();
        kutular[0]->click();
        d->findChild<QPushButton*>("olumluDugme")->click();
    });
    EXPECT_EQ(QCoro::waitFor(sunucu.goster(coklu)).secimler, (QList<int>{2, 1}));
    nav.temizle();
}

TEST(QtDialogSunucu, AltSayfaKapatmaDugmesiAdlidir)
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.push("bos");
    QtDialogSunucu sunucu;
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::altSayfa;
    istek.baslik = "Yeni Kâğıt";
    istek.iptalMetni = "Kapat";
    // Filled while the dialog is open and compared after the wait, when its widgets may be gone.
    QString ad, ipucu;
    acilincaCalistir([&](QDialog* d) {
        auto* kapat = d->findChild<QToolButton*>("sayfaKapat");
        ASSERT_TRUE(kapat);
        // The button's accessible name and its tooltip are both expected to be the request's
        // cancel text.
        ad = kapat->accessibleName();
        ipucu = kapat->toolTip();
        kapat->click();
    });
    // Closing the sheet by its button counts as a refusal.
    EXPECT_FALSE(QCoro::waitFor(sunucu.goster(istek)).kabul);
    EXPECT_EQ(ad, "Kapat");
    EXPECT_EQ(ipucu, "Kapat");
    nav.temizle();
}

// The sheet's title and its close button read on the light and on the dark theme's light primary.
TEST(QtDialogSunucu, AltSayfaBasligiIkiTemadaOkunur)
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.push("bos");
    // The palette belongs to the whole application, so it is kept here and put back after the
    // loop.
    const QPalette once = QApplication::palette();
    for (const QColor birincil : {QColor(0x295ACD), QColor(0xB1C5FF)}) {
        SCOPED_TRACE(birincil.name().toStdString());
        // Each pass starts from the saved palette, so the passes differ in the highlight colour
        // alone.
        QPalette p = once;
        p.setColor(QPalette::Highlight, birincil);
        QApplication::setPalette(p);
        QtDialogSunucu sunucu;
        DialogIstek istek;
        istek.tur = DialogIstek::Tur::altSayfa;
        istek.baslik = "Sınav İşlemleri";
        istek.iptalMetni = "Kapat";
        acilincaCalistir([&](QDialog* d) {
            auto* baslik = d->findChild<QFrame*>("sayfaBasligi");
            ASSERT_TRUE(baslik);
            // The window has to be on the screen before its header is grabbed and measured.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            const QImage resim = baslik->grab().toImage();
            // Samples the ground of the header in the middle, near its lower edge. The position is
            // counted in the image's own pixels, so it holds on a scaled display too.
            const QRgb zemin = resim.pixel(resim.width() / 2, resim.height() - 3);
            // White is measured against the sampled ground and not against the palette colour, so
            // a header that darkens a light primary passes.
            EXPECT_GE(karsitlik(qRgb(255, 255, 255), zemin), 3.0) << qPrintable(QColor(zemin).name());
            // Joined into one text and compared with an empty one, so a failure prints the entries
            // found.
            EXPECT_EQ(okunmazlar(d).join(QLatin1Char('\n')).toStdString(), "");
            d->findChild<QToolButton*>("sayfaKapat")->click();
        });
        EXPECT_FALSE(QCoro::waitFor(sunucu.goster(istek)).kabul);
    }
    QApplication::setPalette(once);
    nav.temizle();
}

TEST(QtDialogSunucu, PerdeliDialogPencereyiKilitlemezAmaGirdisiniTutar)
{
    // A dialog over a shown window: the window is not blocked for the window system (its close
    // button always works), while its keys and clicks are held back under the barrier.
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    // The field gets a name so that it can be found again after the push, which hands back only
    // the screen.
    nav.kaydet("alanli", [] {
        auto* e = new EkranBase;
        (new QLineEdit(e))->setObjectName("alan");
        return e;
    });
    nav.push("alanli");
    kap.resize(400, 300);
    kap.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kap));
    auto* alan = nav.mevcut()->findChild<QLineEdit*>("alan");
    ASSERT_TRUE(alan);

    QtDialogSunucu sunucu;
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::onay;
    istek.baslik = "Soru";
    // Shows that the step below ran, and the checks in it with it.
    bool bakildi = false;
    acilincaCalistir([&](QDialog* d) {
        bakildi = true;
        // No modal widget for Qt, so the window system does not block the window; holding back the
        // input is left to the barrier.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(d->windowModality(), Qt::NonModal);
        // The keys are sent straight to the field under the open dialog and must not arrive there.
        QTest::keyClicks(alan, "abc");
        EXPECT_EQ(alan->text(), QString());
        d->findChild<QPushButton*>("olumluDugme")->click();
    });
    EXPECT_TRUE(QCoro::waitFor(sunucu.goster(istek)).kabul);
    EXPECT_TRUE(bakildi);
    // With the dialog gone the window takes input again.
    QTest::keyClicks(alan, "abc");
    // Exactly one "abc": the keys typed under the dialog were dropped, not kept and delivered
    // later.
    EXPECT_EQ(alan->text(), "abc");
    nav.temizle();
    // The container is a local of this test, so the singleton must not hold on to it.
    nav.setKap(nullptr);
}

// A question whose yes destroys data opens on its negative button, and Return presses the button
// that holds the focus: a stray Return keeps the data, a deliberate Tab and Return goes on.
TEST(QtDialogSunucu, GuvenliVarsayilanOlumsuzdaAcilirReturnOdaktakiniBasar)
{
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.push("bos");
    kap.resize(400, 300);
    kap.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kap));
    struct Durum {
        bool guvenli;
        QList<int> tuslar;
        // The text of the button that holds the focus as the dialog opens, before a key is
        // pressed.
        QString acilisOdagi;
        bool kabul;
        // True only when the negative button itself was pressed. Escape leaves both this and
        // `kabul` false, which tells a dismissed question from one answered with no.
        bool olumsuz;
    };
    // Return on the plain question accepts, as it opens on "Sil". With the safe default it opens
    // on "Hayır", where Return, Enter and Space all refuse; Tab moves on to "Sil", and Return
    // accepts there.
    const Durum durumlar[] = {
        {false, {Qt::Key_Return}, "Sil", true, false},
        {true, {Qt::Key_Return}, "Hayır", false, true},
        {true, {Qt::Key_Enter}, "Hayır", false, true},
        {true, {Qt::Key_Tab, Qt::Key_Return}, "Hayır", true, false},
        {true, {Qt::Key_Space}, "Hayır", false, true},
        {true, {Qt::Key_Escape}, "Hayır", false, false},
    };
    QtDialogSunucu sunucu;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.guvenli << " " << d.tuslar.first());
        DialogIstek istek;
        istek.tur = DialogIstek::Tur::onay;
        istek.baslik = "Silinsin mi?";
        istek.onayMetni = "Sil";
        istek.iptalMetni = "Hayır";
        istek.sadeceVerilenDugmeler = true;
        istek.guvenliVarsayilan = d.guvenli;
        // Set up before the question is shown, since the test body is held in waitFor from then
        // on.
        DialogTuslari tuslar({d.tuslar});
        const DialogCevap c = QCoro::waitFor(sunucu.goster(istek));
        // The list has to hold one entry, so the request opened one dialog and no more.
        EXPECT_EQ(tuslar.acilisOdaklari, QStringList{d.acilisOdagi});
        EXPECT_EQ(c.kabul, d.kabul);
        EXPECT_EQ(c.olumsuz, d.olumsuz);
    }
    nav.temizle();
    nav.setKap(nullptr);
}

// The option-count question of the built-in forms: Tab reaches every choice in turn, Space
// ticks the one it is on, and the ticked ones come back in the order ticked.
TEST(QtDialogSunucu, CokluSecimSecenekleriSekmeIleGezilir)
{
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.push("bos");
    kap.show();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::cokluSecim;
    istek.baslik = "Kaç seçenekli?";
    istek.secenekler = {"5 Seçenek", "4 Seçenek", "3 Seçenek"};
    istek.secenekAltMetinleri = {"ABCDE", "ABCD", "ABC"};
    istek.onayMetni = "Tamam";
    istek.iptalMetni = "İptal";
    istek.sadeceVerilenDugmeler = true;
    // The labels the focus passed through, in order; printed by the checks at the end when one of
    // them fails.
    QStringList gezilen;
    QTimer bakici;
    // 0 until the third option has been ticked, 1 from then on. It keeps a second round of Tab
    // from unticking an option, and holds back the accept until the ticking is done.
    int adim = 0;
    // Looks at the focused control on each timeout, presses Space where an option is wanted and
    // moves on with Tab. The walk is 5, 4 with Space, 3 with Space, then "Tamam" with Return.
    QObject::connect(&bakici, &QTimer::timeout, [&] {
        QDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<QDialog*>(w); x && x->isVisible())
                d = x;
        // The dialog may not be open yet, or may have no focus so far; the next timeout tries
        // again.
        if (!d || !d->focusWidget())
            return;
        QWidget* f = d->focusWidget();
        auto* b = qobject_cast<QAbstractButton*>(f);
        // Only the first line of a label is kept, since an option may carry its second text below.
        // A control that is no button is noted by its class name.
        gezilen << (b ? b->text().section(QLatin1Char('\n'), 0, 0) : QString::fromLatin1(f->metaObject()->className()));
        if (b && b->text().startsWith(QLatin1String("3 ")) && adim == 0) {
            QTest::keyClick(f, Qt::Key_Space);
            adim = 1;
        } else if (b && b->text().startsWith(QLatin1String("4 ")) && adim == 0) {
            QTest::keyClick(f, Qt::Key_Space);
        } else if (b && b->text() == QLatin1String("Tamam") && adim == 1) {
            // Stopped before the key that closes the dialog, so that no further timeout acts on
            // it.
            bakici.stop();
            QTest::keyClick(f, Qt::Key_Return);
            return;
        }
        // A limit for a Tab round that never gets to accept: Escape ends the dialog, and the test
        // fails with the path printed instead of hanging.
        if (gezilen.size() > 20) {
            bakici.stop();
            QTest::keyClick(f, Qt::Key_Escape);
            return;
        }
        QTest::keyClick(f, Qt::Key_Tab);
    });
    bakici.start(20);
    QtDialogSunucu sunucu;
    const DialogCevap c = QCoro::waitFor(sunucu.goster(istek));
    for (const char* secenek : {"5 Seçenek", "4 Seçenek", "3 Seçenek"})
        EXPECT_TRUE(gezilen.contains(QString::fromUtf8(secenek))) << secenek << ": " << qPrintable(gezilen.join(" > "));
    EXPECT_TRUE(c.kabul) << qPrintable(gezilen.join(" > "));
    // "4 Seçenek" at position 1 was ticked first and "3 Seçenek" at position 2 after it.
    EXPECT_EQ(c.secimler, (QList<int>{1, 2})) << qPrintable(gezilen.join(" > "));
    nav.temizle();
    nav.setKap(nullptr);
}

// The time picker's field is heard by its hint, the time it shows as its value.
TEST(QtDialogSunucu, SaatAlaniIpucuylaAdlanir)
{
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.push("bos");
    kap.show();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::saatSec;
    istek.saat = QTime(8, 45);
    istek.ipucu = "Saat";
    istek.onayMetni = "Tamam";
    istek.iptalMetni = "İptal";
    QString ad, deger;
    QTimer bakici;
    // Runs until the dialog shows its time field, then reads it once and closes the dialog.
    QObject::connect(&bakici, &QTimer::timeout, [&] {
        QDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<QDialog*>(w); x && x->isVisible())
                d = x;
        auto* alan = d ? d->findChild<QTimeEdit*>() : nullptr;
        if (!alan)
            return;
        bakici.stop();
        // Asks the accessibility interface, as a screen reader does, so the name is checked as it
        // is heard and not as a property of the widget.
        ad = QAccessible::queryAccessibleInterface(alan)->text(QAccessible::Name);
        deger = QAccessible::queryAccessibleInterface(alan)->text(QAccessible::Value);
        // The key goes to the focused control, or to the dialog itself when none has the focus.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    });
    bakici.start(20);
    QtDialogSunucu sunucu;
    // The answer does not matter here: the dialog is left by Escape once the name and the value
    // have been read.
    QCoro::waitFor(sunucu.goster(istek));
    EXPECT_EQ(ad, QStringLiteral("Saat"));
    EXPECT_EQ(deger, QStringLiteral("08:45"));
    nav.temizle();
    nav.setKap(nullptr);
}

// A text box of several lines: named by its hint, and Tab leaves it for the buttons instead of
// writing a tab into it.
TEST(QtDialogSunucu, CokSatirliAlanAdliVeSekmeDugmelereGecer)
{
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.push("bos");
    kap.show();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::metinGiris;
    istek.baslik = "Oturum";
    istek.ipucu = "Oturum kimliği";
    // Text present from the start, so that a tab written into the box would show as a change.
    istek.metin = "abc";
    istek.cokSatirli = true;
    istek.onayMetni = "Tamam";
    istek.iptalMetni = "Atla";
    istek.sadeceVerilenDugmeler = true;
    QString ad, sonraki, metin;
    QTimer bakici;
    QObject::connect(&bakici, &QTimer::timeout, [&] {
        QDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<QDialog*>(w); x && x->isVisible())
                d = x;
        auto* alan = d ? d->findChild<QPlainTextEdit*>() : nullptr;
        // Waits until the box itself has the focus, since the Tab under test has to start from
        // there.
        if (!alan || d->focusWidget() != alan)
            return;
        bakici.stop();
        ad = QAccessible::queryAccessibleInterface(alan)->text(QAccessible::Name);
        QTest::keyClick(alan, Qt::Key_Tab);
        auto* b = qobject_cast<QAbstractButton*>(d->focusWidget());
        // A dash stands for a focus that did not land on a button, and matches neither label
        // below.
        sonraki = b ? b->text() : QStringLiteral("-");
        // Read after the Tab: still "abc" means that the key moved the focus and wrote nothing.
        metin = alan->toPlainText();
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    });
    bakici.start(20);
    QtDialogSunucu sunucu;
    const DialogCevap c = QCoro::waitFor(sunucu.goster(istek));
    EXPECT_FALSE(c.kabul);
    EXPECT_EQ(ad, QStringLiteral("Oturum kimliği"));
    // Either button will do; which of the two comes first is not part of the check.
    EXPECT_TRUE(sonraki == QStringLiteral("Atla") || sonraki == QStringLiteral("Tamam")) << qPrintable(sonraki);
    EXPECT_EQ(metin, QStringLiteral("abc"));
    nav.temizle();
    nav.setKap(nullptr);
}

// A window manager hands the window back after the dialog has gone, and the window's host takes
// the keys as it is activated: once active, the keys go back to the control that opened the
// dialog (a question answered, a chooser left by Escape), or to the screen's first control when
// that one went meanwhile; a control chosen after the dialog closed keeps them.
TEST(QtDialogSunucu, PencereSonradanEtkinlesinceOdakAcanaDoner)
{
    // What happens after the dialog has closed and before the window is active again: nothing, the
    // opener is hidden, or another control is chosen.
    enum class Sonra { hicbiri, acanGizlenir, baskasiSecilir };
    struct Durum {
        DialogIstek::Tur tur;
        // Another window active as the dialog goes, as before a window manager acts; else the
        // program alone hands the window back, as with no window manager.
        bool baskaEtkin;
        Sonra sonra;
        const char* beklenen;
    };
    // The opener gets the keys back unless it is hidden, when the first control takes them, or
    // another control was chosen meanwhile. The last row leaves the window's return to the program
    // alone.
    const Durum durumlar[] = {{DialogIstek::Tur::onay, true, Sonra::hicbiri, "acan"},
                              {DialogIstek::Tur::onay, true, Sonra::acanGizlenir, "ilk"},
                              {DialogIstek::Tur::onay, true, Sonra::baskasiSecilir, "son"},
                              {DialogIstek::Tur::tekSecim, true, Sonra::hicbiri, "acan"},
                              {DialogIstek::Tur::tekSecim, false, Sonra::hicbiri, "acan"}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << int(d.tur) << " " << d.beklenen);
        QWidget pencere;
        auto* ev = new QWidget(&pencere);
        // The policy keeps Tab and clicks from focusing the host; setFocus from code still works,
        // and the filter below relies on that.
        ev->setFocusPolicy(Qt::NoFocus);
        auto* kap = new QStackedWidget(ev);
        kap->resize(400, 300);
        // The host puts the keys on itself whenever the window is activated.
        struct EvOdagi : QObject {
            QWidget* ev;
            // Returning false lets the activation go on to the window, so the filter only adds the
            // move of the focus.
            bool eventFilter(QObject*, QEvent* olay) override
            {
                if (olay->type() == QEvent::WindowActivate)
                    ev->setFocus();
                return false;
            }
        } evOdagi;
        evOdagi.ev = ev;
        pencere.installEventFilter(&evOdagi);
        Navigasyon& nav = Navigasyon::instance();
        nav.setKap(kap);
        nav.kaydet("dugmeli", [] {
            auto* e = new EkranBase;
            for (const char* ad : {"ilk", "acan", "son"}) {
                auto* b = new QPushButton(QString::fromLatin1(ad), e);
                b->setObjectName(QString::fromLatin1(ad));
                // The button is already a child when the children are counted, so each one lands
                // 40 below the one before.
                b->move(0, 40 * int(e->children().size()));
            }
            return e;
        });
        nav.push("dugmeli");
        pencere.resize(400, 300);
        pencere.show();
        pencere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
        auto* acan = nav.mevcut()->findChild<QPushButton*>("acan");
        acan->setFocus();
        // The opener must hold the keys before the dialog opens, as that is the control they have
        // to return to.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == acan; }));

        // A second top-level window of the same program, used to take the activation away from the
        // first.
        QWidget baska;
        baska.resize(100, 100);
        baska.show();
        QtDialogSunucu sunucu;
        DialogIstek istek;
        istek.tur = d.tur;
        istek.baslik = "Soru";
        istek.secenekler = {"Açık", "Koyu"};
        istek.secinceKapat = true;
        acilincaCalistir([&](QDialog* dialog) {
            if (d.baskaEtkin) {
                // Done while the dialog is still open, so that the dialog closes with another
                // window active and the focus cannot be given back at once.
                baska.activateWindow();
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &baska; }));
            }
            // The question is accepted by its button and the chooser is left by Escape, so `kabul`
            // is expected to be true for the question alone.
            if (d.tur == DialogIstek::Tur::onay)
                dialog->findChild<QPushButton*>("olumluDugme")->click();
            else
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(QCoro::waitFor(sunucu.goster(istek)).kabul, d.tur == DialogIstek::Tur::onay);
        if (d.baskaEtkin) {
            // If the window were active already, activating it below would change nothing and the
            // case would not be tested.
            ASSERT_NE(QApplication::activeWindow(), &pencere);
            if (d.sonra == Sonra::acanGizlenir)
                acan->hide();
            else if (d.sonra == Sonra::baskasiSecilir)
                nav.mevcut()->findChild<QPushButton*>("son")->setFocus();
            // The activation makes the filter put the keys on the host, and they have to be moved
            // from there to the expected control.
            pencere.activateWindow();
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
        // Waits instead of checking once, since the focus may move only after the window has
        // become active.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QWidget* f = QApplication::focusWidget();
            return f && f->objectName() == QLatin1String(d.beklenen);
        })) << "the keys are on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
        // The window and its container die at the end of each pass, so the stack is emptied and
        // lets go of the container first.
        nav.temizle();
        nav.setKap(nullptr);
    }
}
