#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_ozet_rapor.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_rapor.h"

#include "sinav_rapor_kurulum.h"

// Ratios against the floor of the nets bench (the bare read of the same rows): the rebuild (aim
// within 3x) and a fresh load plus build (aim within 6x).
static void BM_DersSonuclariRapor(benchmark::State& state)
{
    sinav_rapor_bench::olc<sinav::ders_sonuclari::DersSonuclariRapor>(state);
}
BENCHMARK(BM_DersSonuclariRapor)->Unit(benchmark::kMillisecond)->Iterations(3);

// The simple and the detailed course results against the same floor, with the same aims.
static void BM_DersSonuclariBasitRapor(benchmark::State& state)
{
    sinav_rapor_bench::olc<sinav::ders_sonuclari::DersSonuclariBasitRapor>(state);
}
BENCHMARK(BM_DersSonuclariBasitRapor)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_DersSonuclariDetayliRapor(benchmark::State& state)
{
    sinav_rapor_bench::olc<sinav::ders_sonuclari::DersSonuclariDetayliRapor>(state);
}
BENCHMARK(BM_DersSonuclariDetayliRapor)->Unit(benchmark::kMillisecond)->Iterations(3);
