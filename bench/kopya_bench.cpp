// The copy detection over random exams of 1,000 and 4,000 papers: 4 courses of 40 questions,
// 2 booklets, classes of 30, 60 % correct answers, wrong answers spread over the options and
// planted copied pairs. Threshold 30, grouped by class and not; against the plain walk of every
// ordered pair at 1,000 papers (not run at 4,000), and at threshold 0 against the plain walk only
// (ungrouped at 200 papers, see below).
// KopyaHizli is a first run (positions numbered from their texts), KopyaHizliTekrar a rerun.
#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data_servis.h"

#include "destek/kopya_analiz_referans.h"
#include "destek/test_ayar_ortami.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

const kopya_referans::RastgeleSinav& kopyaBenchSinav(int n)
{
    static std::map<int, kopya_referans::RastgeleSinav> sinavlar;
    auto it = sinavlar.find(n);
    if (it == sinavlar.end())
        it = sinavlar.emplace(n, kopya_referans::rastgeleSinav(17, n, 4, 40, 30, 0.6, false, kopya_referans::RastgeleAnahtar::Kitapcik)).first;
    return it->second;
}

TestAyarOrtami& kopyaBenchAyar()
{
    static TestAyarOrtami ortam;
    return ortam;
}

void KopyaHizli(benchmark::State& state)
{
    kopyaBenchAyar();
    const auto& s = kopyaBenchSinav(int(state.range(0)));
    const bool grupla = state.range(1) != 0;
    const int esik = int(state.range(2));
    sinav::kopya::KopyaAnalizDataServis servis(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(servis.hesapla(s.girdiler, true, grupla, esik, QStringLiteral("2")).size());
}

// A rerun after the threshold or grouping changed: the positions numbered by the first run are
// only counted again.
void KopyaHizliTekrar(benchmark::State& state)
{
    kopyaBenchAyar();
    const auto& s = kopyaBenchSinav(int(state.range(0)));
    const bool grupla = state.range(1) != 0;
    const int esik = int(state.range(2));
    sinav::kopya::KopyaAnalizDataServis servis(nullptr);
    servis.hesapla(s.girdiler, true, !grupla, esik + 5, QStringLiteral("2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(servis.yenidenHesapla(s.girdiler, true, grupla, esik, QStringLiteral("2")).size());
}

void KopyaDuz(benchmark::State& state)
{
    kopyaBenchAyar();
    const auto& s = kopyaBenchSinav(int(state.range(0)));
    const bool grupla = state.range(1) != 0;
    const int esik = int(state.range(2));
    if (!grupla && esik == 0)
        state.SetLabel("plain walk at " + std::to_string(state.range(0)) + " papers: half an hour at 1,000");
    for (auto _ : state)
        benchmark::DoNotOptimize(kopya_referans::hesapla(s.girdiler, true, grupla, esik, QStringLiteral("2"),
                                                         [](int64_t) { return std::optional<QString>(); })
                                     .size());
}

}

// Arguments: papers, grouped, threshold.
BENCHMARK(KopyaHizli)->Args({1000, 1, 30})->Args({4000, 1, 30})->Args({1000, 0, 30})->Args({4000, 0, 30})
    ->Args({1000, 1, 0})->Args({1000, 0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(KopyaHizliTekrar)->Args({1000, 1, 30})->Args({4000, 1, 30})->Args({1000, 0, 30})->Args({4000, 0, 30})
    ->Unit(benchmark::kMillisecond);
// Ungrouped at threshold 0 the plain walk keeps every pair and scans the kept ones for each new
// pair, about the fourth power of the papers: half an hour at 1,000 papers, seconds at 200. It is
// measured at 200 papers, and the fast walk at 200 as well beside it.
BENCHMARK(KopyaDuz)->Args({1000, 1, 30})->Args({1000, 0, 30})->Args({1000, 1, 0})->Args({200, 0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KopyaHizli)->Args({200, 0, 0})->Unit(benchmark::kMillisecond);
