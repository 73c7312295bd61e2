// The one main of the benchmark programs: the Qt application the measured code needs, then
// Google Benchmark with the command line; on the console the figures with an aim are listed
// beside it at the end.
#ifdef MORVENA_BENCH_PENCERELI
#include <QApplication>
using BenchUygulamasi = QApplication;
#else
#include <QCoreApplication>
using BenchUygulamasi = QCoreApplication;
#endif

#include "bench_destek.h"

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char** argv)
{
    BenchUygulamasi uygulama(argc, argv);
    bool konsol = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0)
            konsol = false;
    benchmark::Initialize(&argc, argv);
    if (konsol) {
        HedefRaporcu raporcu;
        benchmark::RunSpecifiedBenchmarks(&raporcu);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
