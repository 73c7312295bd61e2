#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A settings box of 5,000 records over 50 groups, as years of use of many screens and reports leave it.
struct AyarKutusu {
    QTemporaryDir klasor;
    AyarKutusu()
    {
        GenelHiveServis::setKlasor(klasor.path());
        GenelHiveServis::init();
        std::vector<Ayar> kayitlar;
        for (int i = 0; i < 5000; ++i)
            kayitlar.emplace_back(i % 50, i / 50, 0, int64_t(i));
        GenelHiveServis::_ayar().addAll(std::move(kayitlar));
    }
    ~AyarKutusu()
    {
        GenelHiveServis::kapat();
        GenelHiveServis::setKlasor(QString());
    }
};

}

// 10,000 reads, spread over every record and a few that were never written.
static void BM_AyarOku10000(benchmark::State& state)
{
    AyarKutusu kutu;
    AyarServis servis;
    int64_t toplam = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            toplam += servis.getAyarInt((i * 7) % 101, (i * 13) % 51, -1);
        benchmark::DoNotOptimize(toplam);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AyarOku10000)->Unit(benchmark::kMillisecond);

// Reads right after writes: each write changes the box, the index must follow it.
static void BM_AyarYazOku(benchmark::State& state)
{
    AyarKutusu kutu;
    AyarServis servis;
    int64_t n = 0;
    for (auto _ : state) {
        servis.setDeger(1, n, 7);
        benchmark::DoNotOptimize(servis.getAyarInt(1, 7, 0));
        ++n;
    }
}
BENCHMARK(BM_AyarYazOku)->Unit(benchmark::kMicrosecond);
