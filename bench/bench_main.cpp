// The one main of the benchmark programs: the Qt application the measured code needs, then
// Google Benchmark with the command line.
#ifdef MORVENA_BENCH_PENCERELI
#include <QApplication>
using BenchUygulamasi = QApplication;
#else
#include <QCoreApplication>
using BenchUygulamasi = QCoreApplication;
#endif

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    BenchUygulamasi uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
