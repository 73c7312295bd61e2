#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_rapor.h"

#include "sinav_rapor_kurulum.h"

// Ratios against the floor of the nets bench (the bare read of the same rows): the rebuild (aim
// within 3x) and a fresh load plus build (aim within 6x).
static void BM_DersSonuclariRapor(benchmark::State& state)
{
    sinav_rapor_bench::olc<sinav::ders_sonuclari::DersSonuclariRapor>(state);
}
BENCHMARK(BM_DersSonuclariRapor)->Unit(benchmark::kMillisecond)->Iterations(3);
