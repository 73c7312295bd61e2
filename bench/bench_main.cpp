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

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    BenchUygulamasi uygulama(argc, argv);
    std::string bicim = "console";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0)
            bicim = argv[i] + 19;
    benchmark::Initialize(&argc, argv);
    // A benchmark that stops with an error fails the program, so that `make bench` stops there.
    bool hata = false;
    if (bicim == "json") {
        HataIzleyenRaporcu<benchmark::JSONReporter> raporcu;
        benchmark::RunSpecifiedBenchmarks(&raporcu);
        hata = raporcu.hataVar();
    } else if (bicim != "console") {
        // The deprecated CSV output: as the library writes it, without the check.
        benchmark::RunSpecifiedBenchmarks();
    } else {
        HedefRaporcu raporcu;
        benchmark::RunSpecifiedBenchmarks(&raporcu);
        hata = raporcu.hataVar();
    }
    benchmark::Shutdown();
    if (hata)
        std::fprintf(stderr, "a benchmark stopped with an error\n");
    return hata ? 1 : 0;
}
