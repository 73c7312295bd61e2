#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/isolate/isolate_zip.h"

#include "bench_destek.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {
// 50 MB of paper images: 250 sheets of 200 KB, as incompressible as JPEG data is.
QList<DosyaData> kagitResimleri()
{
    QList<DosyaData> liste;
    QRandomGenerator rastgele(42);
    for (int i = 0; i < 250; ++i) {
        QByteArray b(200 * 1024, Qt::Uninitialized);
        rastgele.fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
        liste.push_back(DosyaData::fromByteArray(QString::number(240000000000LL + i), b, "jpeg"));
    }
    return liste;
}

}

// The worker packs the images; the UI thread only sends the list and takes the archive.
static void BM_IsolateZip50MbKagitResmi(benchmark::State& state)
{
    const QList<DosyaData> resimler = kagitResimleri();
    IsolateZip zip;
    int64_t bayt = 0;
    for (auto _ : state) {
        auto t = zip.getFile(resimler);
        const auto arsiv = QCoro::waitFor(t);
        if (!arsiv)
            state.SkipWithError("arşiv yok");
        bayt = arsiv ? arsiv->size() : 0;
        benchmark::DoNotOptimize(bayt);
    }
    state.SetBytesProcessed(state.iterations() * 250 * 200 * 1024);
    state.counters["arsiv_mb"] = double(bayt) / (1024.0 * 1024.0);
    state.counters["tepe_bellek_mb"] = tepeBellekMb();
}
BENCHMARK(BM_IsolateZip50MbKagitResmi)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
