// The font catalogue as each font screen meets it: building the table, finding a group's
// families, and opening the family screen of the largest group (1,066 cards) until it is drawn.
#include "arayuz/ayar/font/fontlar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/font/detay_controller.h"
#include "arayuz/widget/rapor/font/detay_ekran.h"
#include "arayuz/widget/rapor/font/grup_ekran.h"

#include <QApplication>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

namespace {

void katalogKur(benchmark::State& state)
{
    for (auto _ : state) {
        // Constructed inside the loop, so each run pays for building and destroying the table.
        Fontlar f;
        benchmark::DoNotOptimize(f.aileListe().size());
    }
}
BENCHMARK(katalogKur)->Unit(benchmark::kMicrosecond);

void latinAileleri(benchmark::State& state)
{
    // Built once before timing starts, so only the lookup is measured.
    const Fontlar f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.getListeFromSubset(QStringLiteral("latin")).size());
}
BENCHMARK(latinAileleri)->Unit(benchmark::kMicrosecond);

void latinEkraniAc(benchmark::State& state)
{
    QStackedWidget kap;
    kap.resize(480, 800);
    kap.show();
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    rapor_font::GrupEkran::kaydet();
    nav.kaydet(QStringLiteral("bos"), [] { return new EkranBase; });
    const Fontlar f;
    Fontlar::Grup latin;
    for (const auto& g : f.grupListe())
        if (g->subset == QLatin1String("latin"))
            latin = g;
    for (auto _ : state) {
        nav.hepsiniDegistir(QStringLiteral("bos"));
        auto* e = static_cast<rapor_font::DetayEkran*>(
            nav.push(QString::fromLatin1(rapor_font::DetayEkran::rota), rapor_font::DetayControllerArguments{latin}));
        // No event loop runs here, so events are pumped by hand until the list has its first
        // entry.
        while (e->c()->liste.isEmpty())
            QCoreApplication::processEvents();
        // Renders the screen into a pixmap at once, which puts layout and painting inside the
        // timed part.
        e->grab();
        state.PauseTiming();
        nav.temizle();
        // Objects handed to deleteLater wait for an event loop; sending their events by hand frees
        // them before the next run, outside the timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The navigator is a singleton that outlives the local kap, so it must let go of the pointer
    // before this function returns.
    nav.setKap(nullptr);
}
BENCHMARK(latinEkraniAc)->Unit(benchmark::kMillisecond)->Iterations(3);

}
