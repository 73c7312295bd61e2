// What the keyboard walks share: the day's account made by keys, a screen's checks by keys (the
// first focus, the Tab round both ways, a focus mark on every stop, Escape), and a phase run on
// this X server under openbox.
#pragma once

#include "ana_yol_surucu.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>

#include <cstdio>
#include <map>
#include <vector>

namespace klavye_sinama {

using namespace gercek_program;
using namespace ana_yol;

// What the day types, in the system's language.
struct Gun {
    QString ogretmen, okul, sinav;
    // Typed by hand: number and name; the sheet's students are numbered 201 to 220.
    QList<std::pair<QString, QString>> elle;
    QString sinif;
    // The name of the sheet's student of that number.
    QString sayfadaki;
    QString sayfadan(int no) const { return sayfadaki.arg(no); }
};

inline Gun gunu()
{
    if (sistemDili() == QLatin1String("tr"))
        return {QStringLiteral("Ayşe Öğretmen"), QStringLiteral("Atatürk Lisesi"), QStringLiteral("Deneme Sınavı"),
                {{QStringLiteral("11"), QStringLiteral("Çağla Öztürk")},
                 {QStringLiteral("111"), QStringLiteral("Işıl Şahin")},
                 {QStringLiteral("118"), QStringLiteral("İsmail Güneş")}},
                QStringLiteral("9-A"), QStringLiteral("Öğrenci %1")};
    return {QStringLiteral("Ann Teacher"), QStringLiteral("Ada High School"), QStringLiteral("First Trial"),
            {{QStringLiteral("11"), QStringLiteral("Amy Brown")},
             {QStringLiteral("111"), QStringLiteral("Ben Clark")},
             {QStringLiteral("118"), QStringLiteral("Cody Evans")}},
            QStringLiteral("9-A"), QStringLiteral("Pupil %1")};
}

// Types a path into the open file dialog and takes it with Return.
inline void dosyaDialogundaSec(Surucu& s, const QString& yol)
{
    QFileDialog* d = nullptr;
    ASSERT_TRUE(bekle([&] { return (d = dosyaDialogu()) != nullptr; }, 15000))
        << qPrintable(dokum(s.p.w())) << "\n" << qPrintable(yazilar(s.p.w())) << "\n"
        << (acikDialog() ? qPrintable(yazilar(acikDialog())) : "no dialog");
    auto* ad = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(ad);
    s.yaz(ad, yol);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QPointer<QFileDialog> acik(d);
    s.tus(nullptr, Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return !acik || !acik->isVisible(); }, 15000)) << "the file dialog stayed open";
}

// Back screen by screen to the main screen, by Escape.
inline void anaEkranaDon(Surucu& s, std::initializer_list<const char*> rotalar)
{
    for (const char* rota : rotalar) {
        s.geri(QLatin1String(rota));
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));
}

// Sign-up on a fresh home by keys: the gate, a new account, the teacher's role, the usage guide
// left with Escape, the main screen's tour passed.
inline void hesapAc(Surucu& s, const QString& eposta, const Gun& g)
{
    QWidget* kapi = s.bekleEkran(QStringLiteral("KullaniciWebOturumAcmaEkran"), 30000);
    ASSERT_TRUE(kapi) << qPrintable(s.ekranlar());
    s.bas(adli(kapi, QStringLiteral("girisLinki")));
    QWidget* giris = s.bekleEkran(QStringLiteral("KullaniciGirisEkran"));
    ASSERT_TRUE(giris) << qPrintable(dokum(s.p.w()));
    s.bas(dugme(giris, metin("itemOlustur").replace(QLatin1String("_item"), metin("hesap"))));
    QWidget* olustur = s.bekleEkran(QStringLiteral("KullaniciHesapOlusturEkran"));
    ASSERT_TRUE(olustur) << qPrintable(dokum(s.p.w()));
    s.yaz(alan(olustur, metin("adSoyad")), g.ogretmen);
    s.yaz(alan(olustur, metin("email")), eposta);
    s.yaz(alan(olustur, metin("sifre")), sifre);
    s.yaz(alan(olustur, metin("sifreTekrar")), sifre);
    s.bas(dugme(olustur, metin("olustur")));
    QWidget* kurulum = s.bekleEkran(QStringLiteral("KurulumEkran"), 30000);
    ASSERT_TRUE(kurulum) << qPrintable(dokum(s.p.w())) << qPrintable(yazilar(s.p.w()));
    s.bas(bul<QFrame>(kurulum, [](QFrame* f) { return f->accessibleName() == metin("benBirOgretmenim"); }));
    s.dialogda(metin("tamam"));
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && gorunuyor(metin("nasilKullanilir")); }, 30000));
    s.dialogda(metin("evet"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("KullanimEkran")));
    s.geri(QStringLiteral("KullanimEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran"), 30000));
    bekle([&] { return adli(s.p.w(), QStringLiteral("atla")) != nullptr || acikDialog() != nullptr; }, 20000);
    s.turuAtla();
    ASSERT_EQ(acikDialog(), nullptr);
}


// The controls of `kok` a person can reach by Tab: shown, enabled, taking the keys from Tab.
inline QList<QWidget*> sekmeyeAcik(QWidget* kok)
{
    QList<QWidget*> l;
    for (QWidget* w : kok->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->window() == kok->window() && !w->visibleRegion().isEmpty())
            l << w;
    return l;
}

// A control as a failure names it: class, object name and what a screen reader hears.
inline QString tanim(QWidget* w)
{
    return w ? QStringLiteral("%1:%2 '%3'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), adi(w))
             : QStringLiteral("nothing");
}

// The screen the control is on (its nearest ancestor that is a screen), or null.
inline QWidget* ekraniOlan(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->inherits("EkranBase"))
            return w;
    return nullptr;
}

// The pixels of the control and a ring's room around it, as the window shows them now, once two
// looks agree (a mark fading in is waited for).
inline QImage kirp(QWidget* w)
{
    QWidget* pencere = w->window();
    const QRect r = QRect(w->mapTo(pencere, QPoint()), w->size()).adjusted(-4, -4, 4, 4).intersected(pencere->rect());
    QImage once = pencere->grab(r).toImage();
    bekle([&] {
        const QImage simdi = pencere->grab(r).toImage();
        const bool ayni = simdi == once;
        once = simdi;
        return ayni;
    }, 1500);
    return once;
}

// Checks a screen is known to fail, left out of the checked set with the fault: the screen (or
// dialog) and the check, with why.
struct BilinenHata {
    const char* ad;
    const char* kontrol;
    const char* neden;
};
inline const std::vector<BilinenHata> bilinenHatalar = {};

// Known faults a walk adds for its own screens.
inline std::vector<BilinenHata>& ekBilinenler()
{
    static std::vector<BilinenHata> l;
    return l;
}

// The known fault of `ad` for `kontrol`, told on the output, or null.
inline const char* bilinen(const QString& ad, const char* kontrol)
{
    for (const BilinenHata& h : ekBilinenler())
        if (ad.contains(QLatin1String(h.ad)) && qstrcmp(h.kontrol, kontrol) == 0) {
            std::printf("screen: %s not checked for '%s': %s\n", qPrintable(ad), kontrol, h.neden);
            return h.neden;
        }
    for (const BilinenHata& h : bilinenHatalar)
        if (ad.contains(QLatin1String(h.ad)) && qstrcmp(h.kontrol, kontrol) == 0) {
            std::printf("screen: %s not checked for '%s': %s\n", qPrintable(ad), kontrol, h.neden);
            return h.neden;
        }
    return nullptr;
}

// The checks of a screen, a panel or a dialog by keys: the focus opens on a named control inside
// it; Tab goes round every control a person can reach and nothing hidden under it or outside it;
// Shift+Tab goes the same round back; each control looks different with the focus than without.
inline void sekmeleriSina(Surucu& s, QWidget* kok, const QString& ad, bool tuzak)
{
    SCOPED_TRACE(qPrintable(ad));
    QWidget* ilk = nullptr;
    const bool acildi = bekle([&] {
        ilk = QApplication::focusWidget();
        return ilk && kok->isAncestorOf(ilk) && !adi(ilk).trimmed().isEmpty();
    }, 5000);
    EXPECT_TRUE(acildi || bilinen(ad, "opens on")) << "opens on " << qPrintable(tanim(QApplication::focusWidget())) << " in "
               << qPrintable(tanim(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr));
    if (!ilk || !kok->isAncestorOf(ilk)) {
        // Onto the first control, to walk it at all.
        const QList<QWidget*> l = sekmeyeAcik(kok);
        if (l.isEmpty() || !s.odakla(l.front()))
            return;
        ilk = QApplication::focusWidget();
    }
    const QPointer<QWidget> basta(ilk);
    QList<QPointer<QWidget>> tur{ilk};
    std::map<QWidget*, QImage> odakli{{ilk, kirp(ilk)}};
    QStringList ayniGorunen, disarida;
    for (int i = 0; i < 80; ++i) {
        QWidget* onceki = QApplication::focusWidget();
        s.tus(nullptr, Qt::Key_Tab);
        if (::testing::Test::HasFatalFailure())
            return;
        kuyrukBosalana();
        QWidget* f = QApplication::focusWidget();
        // The one just left, as it looks without the focus.
        if (onceki && onceki != f && odakli.count(onceki) && kirp(onceki) == odakli[onceki])
            ayniGorunen << tanim(onceki);
        if (!f || f == basta)
            break;
        const bool icinde = kok->isAncestorOf(f);
        const QWidget* baska = ekraniOlan(f);
        if (!f->isVisible() || (tuzak && !icinde) || (!icinde && baska && baska != kok))
            disarida << tanim(f);
        tur << f;
        if (!odakli.count(f))
            odakli[f] = kirp(f);
    }
    EXPECT_EQ(QApplication::focusWidget(), basta.data()) << "Tab never came back to " << qPrintable(tanim(basta));
    EXPECT_TRUE(disarida.isEmpty()) << "Tab reached controls hidden or outside: " << qPrintable(disarida.join(QStringLiteral(", ")));
    EXPECT_TRUE(ayniGorunen.isEmpty()) << "no focus mark seen on: " << qPrintable(ayniGorunen.join(QStringLiteral(", ")));
    QStringList eksik;
    for (QWidget* w : sekmeyeAcik(kok))
        if (!tur.contains(w))
            eksik << tanim(w);
    EXPECT_TRUE(eksik.isEmpty()) << "Tab never reached: " << qPrintable(eksik.join(QStringLiteral(", ")));
    // The same round back.
    QList<QPointer<QWidget>> geri{basta};
    for (qsizetype i = 1; i < tur.size() + 1; ++i) {
        s.tus(nullptr, Qt::Key_Tab, Qt::ShiftModifier);
        if (::testing::Test::HasFatalFailure())
            return;
        geri << QApplication::focusWidget();
    }
    QList<QPointer<QWidget>> tersi{basta};
    for (qsizetype i = tur.size() - 1; i >= 1; --i)
        tersi << tur[i];
    tersi << basta;
    QStringList g, t;
    for (const auto& w : geri)
        g << tanim(w);
    for (const auto& w : tersi)
        t << tanim(w);
    EXPECT_EQ(g, t) << "Shift+Tab went another way";
    QStringList adlar, adsiz;
    for (const auto& w : tur) {
        adlar << (w ? adi(w) : QString());
        if (w && adi(w).trimmed().isEmpty())
            adsiz << tanim(w);
    }
    EXPECT_TRUE(adsiz.isEmpty()) << "Tab stops without a name: " << qPrintable(adsiz.join(QStringLiteral(", ")));
    // A chooser, spin box or slider is named by its label; what it shows is its value.
    QStringList degerAdli;
    for (const auto& w : tur) {
        QString deger;
        if (auto* k = qobject_cast<QComboBox*>(w.data()))
            deger = k->currentText();
        else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w.data()))
            deger = sb->text();
        else if (auto* sl = qobject_cast<QAbstractSlider*>(w.data()))
            deger = QString::number(sl->value());
        if (!deger.trimmed().isEmpty() && adi(w).trimmed() == deger.trimmed())
            degerAdli << tanim(w);
    }
    EXPECT_TRUE(degerAdli.isEmpty()) << "named by its value: " << qPrintable(degerAdli.join(QStringLiteral(", ")));
    std::printf("screen: %s, %d stops: %s\n", qPrintable(ad), int(tur.size()), qPrintable(adlar.join(QStringLiteral(" | "))));
    std::fflush(stdout);
}

// A screen opened: its checks, then Escape leaves it (or asks, and the question is left by its
// safe answer and the screen by its back key).
inline void ekraniSina(Surucu& s, const QString& rota)
{
    QWidget* e = s.bekleEkran(rota, 30000);
    ASSERT_TRUE(e) << qPrintable(rota) << " did not open: " << qPrintable(s.ekranlar());
    s.turuAtla();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // A question the screen opens with (a choice before it can show anything) is checked as a
    // dialog, and Escape on it leaves the screen.
    if (QDialog* d = acikDialog()) {
        sekmeleriSina(s, d, rota + QStringLiteral("'s first question"), true);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        s.tus(nullptr, Qt::Key_Escape);
        ASSERT_TRUE(bekle([&] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(rota) << "'s question";
        if (!ekran(rota))
            return;
    }
    // A screen that needs a choice first (an exam) opens the chooser's screen over it: that one is
    // checked, and Escape on it leaves both.
    QWidget* secici = nullptr;
    bekle([&] {
        QWidget* f = QApplication::focusWidget();
        secici = f ? ekraniOlan(f) : nullptr;
        return secici && secici->isVisible();
    }, 3000);
    if (secici && secici != e && secici->isVisible()) {
        const QString secimAdi = rota + QStringLiteral("'s chooser ") + secici->objectName();
        sekmeleriSina(s, secici, secimAdi, false);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        s.tus(nullptr, Qt::Key_Escape);
        ASSERT_TRUE(bekle([&] { return ekran(rota) == nullptr; }, 15000)) << "Escape did not leave " << qPrintable(secimAdi);
        return;
    }
    sekmeleriSina(s, e, rota, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([&] { return ekran(rota) == nullptr || acikDialog() != nullptr; }, 15000))
        << "Escape neither left " << qPrintable(rota) << " nor asked";
    if (acikDialog()) {
        s.tus(nullptr, Qt::Key_Escape);
        ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000));
        s.geri(rota);
    }
}

// The rows of the side menu's pages, in order.
inline QList<QWidget*> menuSatirlari(QWidget* ana)
{
    QList<QWidget*> l;
    if (QWidget* sayfalar = adli(ana, QStringLiteral("sayfalar")))
        for (QWidget* w : sayfalar->findChildren<QWidget*>())
            if (w->inherits("SolMenuSatiri") && w->isVisible())
                l << w;
    return l;
}

// The screen on show above the main screen, or null.
inline QString ustteki()
{
    for (QWidget* w : tumu())
        if (w->isVisible() && w->inherits("EkranBase") && w->objectName() != QLatin1String("AnaEkran"))
            return w->objectName();
    return {};
}

// The day in the language, on this X server with a window manager started for it.
// `onceki`: a phase run first in the same home (the program restarted between them).
inline void gunuGecir(const char* dil, const char* eposta, const char* adim = "Gun", const char* ortamAdi = "KlavyeGunuAdim",
                      const char* onceki = nullptr)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "no X server";
    const QString openbox = QStringLiteral(MORVENA_OPENBOX);
    ASSERT_FALSE(openbox.isEmpty()) << "no openbox (scripts/install-deps installs it)";
    Ortam o{QString::fromLatin1(ortamAdi)};
    QProcess yonetici;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), o.klasor.path());
    yonetici.setProcessEnvironment(env);
    yonetici.setProcessChannelMode(QProcess::ForwardedChannels);
    yonetici.start(openbox, {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(yonetici.waitForStarted(10000));
    ASSERT_TRUE(bekle([] { return x_klavye::pencereYoneticisiVar(); }, 30000)) << "openbox did not take the screen";
    // The letters a Turkish keyboard has.
    ASSERT_TRUE(x_klavye::harfleriEkle(QStringLiteral("çğıİöşüÇĞÖŞÜ")));
    sistemDili() = QLatin1String(dil);
    ASSERT_TRUE(o.baslat(true));
    // The folder a save shows is opened by the desktop's opener: here one that only notes it.
    const QString bin = o.klasor.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    {
        QFile f(bin + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$@\" >> \"$HOME/acilanlar\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    o.ekOrtam[QStringLiteral("PATH")] = bin + QLatin1Char(':') + qEnvironmentVariable("PATH");
    o.ekOrtam[QStringLiteral("QT_QPA_PLATFORM")] = QStringLiteral("xcb");
    o.ekOrtam[QStringLiteral("KLAVYE_GUNU_EPOSTA")] = QLatin1String(eposta);
    QString cikti;
    if (onceki) {
        const int ilk = o.calistir(onceki, QStringLiteral("ev"), &cikti, 300000);
        EXPECT_EQ(ilk, 0) << qPrintable(cikti);
    }
    const int sonuc = o.calistir(adim, QStringLiteral("ev"), &cikti, 900000);
    EXPECT_EQ(sonuc, 0) << qPrintable(cikti);
    for (const QString& satir : cikti.split(QLatin1Char('\n')))
        if (satir.startsWith(QLatin1String("keys:")) || satir.startsWith(QLatin1String("screen:")) ||
            satir.startsWith(QLatin1String("route:")))
            std::printf("%s: %s\n", dil, qPrintable(satir));
    yonetici.terminate();
    if (!yonetici.waitForFinished(5000))
        yonetici.kill();
}

} // namespace klavye_sinama
