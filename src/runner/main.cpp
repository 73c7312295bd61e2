#include "runner/acilan_dosyalar.h"
#include "runner/lumeno/lumeno_proje.h"
#include "runner/lumeno_window.h"
#include "runner/platform/sistem.h"
#include "runner/surum.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

#include <memory>

namespace {
void motorAkislariniEsitle()
{
    // The engine writes through the C streams it was handed; nothing is cached on this side.
}
}

int main(int argc, char** argv)
{
    sistem::konsoluHazirla(sistem::sistemKonsolu(), &motorAkislariniEsitle);
    sistem::comBaslat();

    // Taken before the toolkit strips its own options from argv.
    std::vector<std::string> argumanlar = sistem::argumanlar(argc, argv);

    QApplication uygulama(argc, argv);
    QApplication::setApplicationName(RunnerSurum::urunAdi);
    QApplication::setApplicationVersion(RunnerSurum::metin);
    QApplication::setQuitOnLastWindowClosed(false);

    // A program of this user already runs on this data: it takes the files and comes to the front.
    const QStringList dosyalar = AcilanDosyalar::dosyaArgumanlari(argumanlar, QDir::currentPath());
    if (TekOrnek::ilet(dosyalar))
        return 0;

    // The maker's service is HTTPS only: without a TLS backend nothing could sign in or sync.
    if (sistem::tlsArkaUcu().empty()) {
        const QString mesaj = QStringLiteral(
            "No TLS backend is available to Qt, so the program cannot reach its service. "
            "Install the package that holds Qt's TLS plugins (libqt6network6, see scripts/install-deps).");
        std::fprintf(stderr, "morvena: %s\n", qPrintable(mesaj));
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, QString::fromLatin1(RunnerSurum::urunAdi), mesaj);
        return 2;
    }

    LumenoProje proje = LumenoProje::programinYanindan(QCoreApplication::applicationDirPath());
    proje.argumanlar = std::move(argumanlar);

    TekOrnek tekOrnek;
    if (!tekOrnek.dinle())
        std::fprintf(stderr, "morvena: later starts cannot hand their files over to this one\n");
    AcilanDosyalar::inst().ekle(dosyalar);

    auto pencere = std::make_unique<LumenoWindow>(proje);
    if (!pencere->Open(QStringLiteral("Morvena"), {10, 10}, {1280, 720})) {
        pencere.reset();
        return 1;
    }
    pencere->SetQuitWhenClosed(true);
    QObject::connect(&tekOrnek, &TekOrnek::istendi, pencere->GetHandle(), [w = pencere->GetHandle()] {
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        w->raise();
        w->activateWindow();
    });

    QApplication::exec();

    sistem::comBitir();
    pencere.reset();
    return 0;
}
