#include "runner/lumeno_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
// Sees the first paint of the welcome screen, the program's first frame.
class IlkKare : public QObject {
public:
    bool goruldu = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            // The loading view inside the welcome screen is what the first frame shows.
            for (QObject* p = o; p; p = p->parent())
                if (p->objectName() == QLatin1String("KarsilamaEkrani"))
                    goruldu = true;
        }
        return false;
    }
};
}

// Window opened, application library loaded and run, until its welcome screen is painted.
static void BM_BaslangictanIlkKareye(benchmark::State& state)
{
    LumenoProje proje;
    proje.klasor = QStringLiteral(MORVENA_DATA_DIR);
    for (auto _ : state) {
        IlkKare ilk;
        qApp->installEventFilter(&ilk);
        {
            LumenoWindow pencere(proje);
            if (!pencere.Open(QStringLiteral("Morvena"), {10, 10}, {1280, 720})) {
                state.SkipWithError("window did not open");
                break;
            }
            QElapsedTimer sure;
            sure.start();
            while (!ilk.goruldu && sure.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!ilk.goruldu) {
                state.SkipWithError("no first frame");
                break;
            }
            state.PauseTiming();
        }
        qApp->removeEventFilter(&ilk);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaslangictanIlkKareye)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The application's folders go to a temporary home, removed with all it holds once the
    // application is gone.
    QTemporaryDir ev(QDir::tempPath() + QStringLiteral("/morvena_bench_XXXXXX"));
    if (ev.isValid()) {
        const QByteArray yol = QFile::encodeName(ev.path());
        ::setenv("HOME", yol.constData(), 1);
        ::setenv("XDG_DATA_HOME", yol.constData(), 1);
        ::setenv("XDG_CONFIG_HOME", yol.constData(), 1);
    }
    {
        QApplication uygulama(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
