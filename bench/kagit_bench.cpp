// Storing an exam's papers with their results in one batch, and listing them back for the exam.
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/uniq_id_helper.h"

#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kagitSayisi = 2000;
constexpr int dersSayisi = 10;
constexpr int64_t sinavUid = 1;

std::vector<KagitEntity> kagitlar()
{
    // All 2,000 papers get the same class and the same result values; just the name and the number
    // differ.
    std::vector<KagitEntity> liste(kagitSayisi);
    for (int i = 0; i < kagitSayisi; ++i) {
        KagitEntity& p = liste[size_t(i)];
        p.c = sinavUid;
        p.d = QStringLiteral("Öğrenci %1").arg(i);
        p.e = QStringLiteral("9-A");
        p.f = QString::number(i);
        for (int d = 0; d < dersSayisi; ++d) {
            SonucEntity s;
            s.e = d + 1;
            s.f = QStringLiteral("0,1,2,3,-1,0:2,4,1,1,0,2,3,4,0,1,-1,2,2,3,1");
            // These values are fixed, not computed from the answers text above, so changing that
            // text does not change them.
            s.g = 12, s.h = 5, s.k = 3, s.l = 10.75, s.m = 53.75;
            p.sonuclar.push_back(std::move(s));
        }
    }
    return liste;
}

struct Ortam {
    Ortam()
    {
        // The folder is set before init, so the database is opened in the temporary directory.
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
        Veritabani::inst().init();
    }
    // The destructor body runs before the members are destroyed, so the database is closed before
    // QTemporaryDir deletes its folder.
    ~Ortam() { Veritabani::inst().kapat(); }
    TestAyarOrtami ayar;
    QTemporaryDir klasor;
};

void BM_KagitlariTopluEkle(benchmark::State& state)
{
    Ortam ortam;
    auto& tablo = Veritabani::inst().kagit();
    for (auto _ : state) {
        // Emptying the tables and building the list happen with the clock stopped, so just
        // ekleToplu is timed and each round starts from an empty database.
        state.PauseTiming();
        Veritabani::inst().tumVerileriSil();
        auto liste = kagitlar();
        state.ResumeTiming();
        tablo.ekleToplu(liste);
    }
    // One row per paper plus one per result: 2,000 × 11 = 22,000.
    state.counters["satir"] = kagitSayisi * (1 + dersSayisi);
}
BENCHMARK(BM_KagitlariTopluEkle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SinavKagitlariniListele(benchmark::State& state)
{
    Ortam ortam;
    auto& tablo = Veritabani::inst().kagit();
    auto liste = kagitlar();
    tablo.ekleToplu(liste);
    for (auto _ : state) {
        auto okunan = tablo.listeleFromSinav(sinavUid);
        // The size is compared first, so front() is not reached on an empty list. Results are
        // counted for the first paper alone.
        if (okunan.size() != size_t(kagitSayisi) || okunan.front().sonuclar.size() != size_t(dersSayisi))
            state.SkipWithError("papers or results missing");
        benchmark::DoNotOptimize(okunan);
    }
}
BENCHMARK(BM_SinavKagitlariniListele)->Unit(benchmark::kMillisecond);

}  // namespace
