#include "morvena/view/rapor/sinav/net/basit_rapor.h"
#include "morvena/view/rapor/sinav/net/detayli_rapor.h"
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"

#include "sinav_rapor_kurulum.h"

// Ratios against the floor: the rebuild (aim within 3x) and a fresh load plus build (aim within 6x).
static void BM_BasitRapor(benchmark::State& state) { sinav_rapor_bench::olc<sinav::net::BasitRapor>(state); }
static void BM_DetayliRapor(benchmark::State& state) { sinav_rapor_bench::olc<sinav::net::DetayliRapor>(state); }
// T and Z include the score computation of the data service.
static void BM_SiniflariKarsilastirRapor(benchmark::State& state)
{
    sinav_rapor_bench::olc<sinav::net::SiniflariKarsilastirRapor>(state);
}
static void BM_TPuanRapor(benchmark::State& state) { sinav_rapor_bench::olc<sinav::net::TPuanRapor>(state); }
static void BM_ZPuanRapor(benchmark::State& state) { sinav_rapor_bench::olc<sinav::net::ZPuanRapor>(state); }
BENCHMARK(BM_BasitRapor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DetayliRapor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SiniflariKarsilastirRapor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TPuanRapor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZPuanRapor)->Unit(benchmark::kMillisecond)->Iterations(3);
