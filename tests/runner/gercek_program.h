#pragma once

// The real program for end-to-end tests: the runner's window hosting the application library,
// the local stand-in of the maker's service, fresh folders, and the widgets a person uses found
// by what they show. Each phase of a test runs in a process of its own (a restart is a real one).

#include "runner/lumeno/lumeno_proje.h"
#include "runner/lumeno/lumeno_view_controller.h"
#include "runner/lumeno_window.h"

#include "destek/kosul_bekle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace gercek_program {

using Json = nlohmann::json;

// The language of the system the program is started under, and of the texts a test looks for:
// "en" unless a test chooses another (its phases inherit it through MORVENA_TEST_DILI).
inline QString& sistemDili()
{
    static QString d = qEnvironmentVariableIsEmpty("MORVENA_TEST_DILI") ? QStringLiteral("en")
                                                                        : qEnvironmentVariable("MORVENA_TEST_DILI");
    return d;
}

// The texts in the system's language, as the program shows them under that system locale.
inline QString metin(const char* anahtar, const char* dosya = "/_standart/dil/en.json")
{
    QString yol = QLatin1String(dosya);
    if (yol.endsWith(QLatin1String("/en.json")))
        yol.replace(yol.size() - 7, 2, sistemDili());
    QFile f(qEnvironmentVariable("MORVENA_ASSETS") + yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const Json j = Json::parse(f.readAll().toStdString(), nullptr, false);
    return j.is_object() && j.contains(anahtar) ? QString::fromStdString(j[anahtar].get<std::string>()) : QString();
}

inline bool bekle(const std::function<bool()>& kosul, int ms = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms)
        QTest::qWait(20);
    return kosul();
}

inline QList<QWidget*> tumu()
{
    QList<QWidget*> l;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        l << w;
        l << w->findChildren<QWidget*>();
    }
    return l;
}

// The screen shown now: the visible screen named after the route (not a tile that opens it).
inline QWidget* ekran(const QString& rota)
{
    for (QWidget* w : tumu())
        if (w->objectName() == rota && w->isVisible() && w->inherits("EkranBase"))
            return w;
    return nullptr;
}

template <class T = QWidget>
inline T* bul(QWidget* kok, const std::function<bool(T*)>& kosul)
{
    if (!kok)
        return nullptr;
    for (T* w : kok->findChildren<T*>())
        if (w->isVisible() && kosul(w))
            return w;
    return nullptr;
}

inline QWidget* adli(QWidget* kok, const QString& ad)
{
    return bul<QWidget>(kok, [&](QWidget* w) { return w->objectName() == ad; });
}

inline QAbstractButton* dugme(QWidget* kok, const QString& yazi)
{
    return bul<QAbstractButton>(kok, [&](QAbstractButton* b) { return b->text().compare(yazi, Qt::CaseInsensitive) == 0; });
}

inline QLineEdit* alan(QWidget* kok, const QString& etiket)
{
    return bul<QLineEdit>(kok, [&](QLineEdit* e) { return e->accessibleName() == etiket; });
}

// A notification or a dialog that shows the text.
inline bool gorunuyor(const QString& parca)
{
    for (QWidget* w : tumu())
        if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->text().contains(parca, Qt::CaseInsensitive))
            return true;
    return false;
}

inline QDialog* acikDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

inline void tikla(QWidget* w)
{
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Set as a screen reader or an input tool sets it: through the field's accessible text, which
// replaces the text without a keystroke.
inline void erisimleYaz(QWidget* kok, const QString& etiket, const QString& deger)
{
    QLineEdit* e = alan(kok, etiket);
    ASSERT_TRUE(e) << qPrintable(etiket);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(e);
    ASSERT_TRUE(i && i->editableTextInterface() && i->textInterface());
    i->editableTextInterface()->replaceText(0, i->textInterface()->characterCount(), deger);
    ASSERT_EQ(e->text(), deger);
}

inline void yaz(QWidget* kok, const QString& etiket, const QString& deger)
{
    QLineEdit* e = alan(kok, etiket);
    ASSERT_TRUE(e) << qPrintable(etiket);
    tikla(e);
    QTest::keyClicks(e, deger);
}

// The program as it runs: its window, hosting the application.
struct Program {
    LumenoProje proje = [] {
        LumenoProje p;
        p.klasor = qEnvironmentVariable("MORVENA_DATA_DIR");
        return p;
    }();
    LumenoWindow pencere{proje};
    bool acildi = pencere.Open(QStringLiteral("Morvena"), {10, 10}, {1280, 720});

    QWidget* w() { return pencere.GetHandle(); }
    // Escape until the named screen is gone: an open notification or dialog closes first.
    bool geri(const QString& rota, int tusKodu = Qt::Key_Escape, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        for (int i = 0; i < 4 && ekran(rota); ++i) {
            tus(tusKodu, m);
            bekle([&] { return ekran(rota) == nullptr; }, 1500);
        }
        return ekran(rota) == nullptr;
    }
    void tus(int tus, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* hedef = QApplication::focusWidget() ? QApplication::focusWidget() : w();
        QTest::keyClick(hedef, Qt::Key(tus), m);
    }
};


// The desktop's accessibility bus as a screen reader's session has it: a private message bus on
// which this process answers as its owner, so the program's accessibility layer switches on.
class ErisimYolu : public QDBusVirtualObject {
public:
    QProcess daemon;
    QString adres;
    const QString baglanti = QStringLiteral("ilkSaatErisim");

    bool baslat()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty())
            return false;
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                               QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000) || !bekle([&] { return daemon.canReadLine(); }, 5000))
            return false;
        adres = QString::fromLatin1(daemon.readLine()).trimmed();
        QDBusConnection c = QDBusConnection::connectToBus(adres, baglanti);
        return c.isConnected() && c.registerService(QStringLiteral("org.a11y.Bus")) &&
               c.registerVirtualObject(QStringLiteral("/org/a11y/bus"), this);
    }
    ~ErisimYolu() override
    {
        QDBusConnection::disconnectFromBus(baglanti);
        daemon.kill();
        daemon.waitForFinished(3000);
    }
    QString introspect(const QString&) const override { return {}; }
    // The program asks where the accessibility bus is: this same private bus.
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override
    {
        if (m.member() != QLatin1String("GetAddress"))
            return false;
        return c.send(m.createReply(adres));
    }
};

struct Ortam {
    // The test suite whose DISABLED_ tests are the phases.
    explicit Ortam(QString adimlar = QStringLiteral("IlkSaatAdim")) : adimSinifi(std::move(adimlar)) {}

    QString adimSinifi;
    QTemporaryDir klasor;
    QProcess servis;
    QString port;
    ErisimYolu erisim;
    bool erisimVar = false;
    // Set in each phase's environment after the rest; an empty value takes the variable away.
    QMap<QString, QString> ekOrtam;

    // `erisimYolu`: the private accessibility bus too (a real X server's session, not offscreen).
    bool baslat(bool erisimYolu = true)
    {
        if (erisimYolu && !(erisimVar = erisim.baslat()))
            return false;
        const QString portDosyasi = klasor.filePath(QStringLiteral("servis.port"));
        servis.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        servis.start(QStringLiteral(MORVENA_SERVIS_PROGRAMI),
                     {QStringLiteral("--ornek"), QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--veritabani"),
                      klasor.filePath(QStringLiteral("servis.db")), QStringLiteral("--sertifika"),
                      QStringLiteral(MORVENA_SERVIS_SERTIFIKA), QStringLiteral("--anahtar"), QStringLiteral(MORVENA_SERVIS_ANAHTAR),
                      QStringLiteral("--port-dosyasi"), portDosyasi});
        if (!servis.waitForStarted(5000))
            return false;
        return bekle([&] {
            QFile f(portDosyasi);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            port = QString::fromLatin1(f.readAll()).trimmed();
            return !port.isEmpty();
        }, 10000);
    }
    ~Ortam()
    {
        servis.kill();
        servis.waitForFinished(3000);
    }

    // Starts one phase in a process of its own, in the home folder `ev`, with the environment as
    // it is now, and does not wait for it.
    std::unique_ptr<QProcess> baslatAdim(const char* adim, const QString& ev)
    {
        auto surec = std::make_unique<QProcess>();
        QProcess& p = *surec;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString kok = klasor.filePath(ev);
        QDir().mkpath(kok + QStringLiteral("/Documents"));
        env.insert(QStringLiteral("HOME"), kok);
        env.insert(QStringLiteral("XDG_DATA_HOME"), kok + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), kok + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), kok + QStringLiteral("/Documents"));
        const QString yerel = sistemDili() == QLatin1String("tr") ? QStringLiteral("tr_TR.UTF-8") : QStringLiteral("en_US.UTF-8");
        env.insert(QStringLiteral("LANG"), yerel);
        env.insert(QStringLiteral("LC_ALL"), yerel);
        env.insert(QStringLiteral("LANGUAGE"), sistemDili());
        env.insert(QStringLiteral("MORVENA_TEST_DILI"), sistemDili());
        env.insert(QStringLiteral("MORVENA_SERVIS_HOST"), QStringLiteral("127.0.0.1:") + port);
        env.insert(QStringLiteral("MORVENA_SERVIS_SERTIFIKA"), QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        for (auto it = ekOrtam.cbegin(); it != ekOrtam.cend(); ++it)
            if (it.value().isEmpty())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        if (erisimVar) {
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), erisim.adres);
            env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        }
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + adimSinifi + QStringLiteral(".DISABLED_") + QLatin1String(adim)});
        return surec;
    }

    // The exit code of a started phase once it ended (-1 when it crashed); its output in `cikti`.
    static int sonuc(QProcess& p, QString* cikti)
    {
        *cikti = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Runs one phase in a process of its own, in the home folder `ev`; one that runs past `ms` is
    // ended, so that its output still reaches the test.
    int calistir(const char* adim, const QString& ev, QString* cikti, int ms = 100000)
    {
        auto surec = baslatAdim(adim, ev);
        QProcess& p = *surec;
        // The bus is answered here while the phase runs.
        if (!bekle([&] { return p.state() == QProcess::NotRunning; }, ms)) {
            p.kill();
            p.waitForFinished();
        }
        return sonuc(p, cikti);
    }
};

// A phase process ends here, its window still open, as a program that is shut: the hosted
// library's process-wide services are not torn down one by one.
class AdimBitisi : public ::testing::EmptyTestEventListener {
public:
    explicit AdimBitisi(QString adimlar) : _adimlar(std::move(adimlar)) {}
    void OnTestEnd(const ::testing::TestInfo& t) override
    {
        if (QString::fromLatin1(t.test_suite_name()) != _adimlar)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(t.result()->Passed() ? 0 : 1);
    }

private:
    QString _adimlar;
};

} // namespace gercek_program
