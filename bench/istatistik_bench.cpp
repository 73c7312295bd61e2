// The statistics data over 10,000 papers of 4 courses in 30 classes, grouped by class and
// ungrouped, against a floor of a std::sort of the same values per class. Aim: within 4x.
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data_servis.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

namespace {

// The papers are spread over 30 classes, so 10,000 papers give classes 1 to 10 334 papers and
// classes 11 to 30 333.
constexpr int istatistikBenchKagitSayisi = 10000;
constexpr int64_t istatistikBenchDersSayisi = 4;

struct IstatistikBenchKurulum {
    TestAyarOrtami ortam;
    std::shared_ptr<KagitServis> kagit = std::make_shared<KagitServis>();

    IstatistikBenchKurulum()
    {
        // The fixed seed gives the grouped and the ungrouped run the same marks, so their times
        // can be compared.
        QRandomGenerator r(7);
        for (int i = 0; i < istatistikBenchKagitSayisi; ++i) {
            auto p = std::make_shared<KagitEntity>();
            p->e = QStringLiteral("%1-A").arg(i % 30 + 1);
            for (int64_t d = 1; d <= istatistikBenchDersSayisi; ++d) {
                SonucEntity s;
                s.e = d;
                // bounded(401) yields 0 to 400, so marks run from 0 to 100 in steps of a quarter
                // and equal marks are common.
                s.m = double(r.bounded(401)) / 4.0;
                p->sonuclar.push_back(s);
            }
            kagit->kagitlar.push_back(p);
        }
    }

    // The floor: the values gathered per course and class, each list sorted once.
    size_t taban(bool grup) const
    {
        // Grouping makes 4 × 30 = 120 short lists. Without it the class part of the key is empty,
        // which leaves one list of 10,000 marks per course.
        std::map<std::pair<int64_t, QString>, std::vector<double>> l;
        for (const KagitPtr& p : kagit->kagitlar)
            for (const SonucEntity& s : p->sonuclar)
                l[{s.e, grup ? p->e.value_or(QString()) : QString()}].push_back(s.m);
        size_t n = 0;
        for (auto& [k, v] : l) {
            std::sort(v.begin(), v.end());
            n += v.size();
        }
        // The total is 40,000 in both modes; returning it gives the caller a result to keep alive.
        return n;
    }
};

double istatistikSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_IstatistikGetData(benchmark::State& state)
{
    const bool grup = state.range(0) != 0;
    IstatistikBenchKurulum k;
    sinav::istatistik::IstatistikDataServis s(k.kagit);
    double taban = 0, veri = 0;
    // Floor and service take turns within an iteration, so a slow spell of the machine tends to
    // affect both sides of the ratio.
    for (auto _ : state) {
        taban += istatistikSure([&] { benchmark::DoNotOptimize(k.taban(grup)); });
        veri += istatistikSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s.getData(grup, 1))); });
    }
    const double n = double(state.iterations());
    state.counters["taban_ms"] = 1000 * taban / n;
    state.counters["getData_ms"] = 1000 * veri / n;
    oranYaz(state, "oran", veri, taban, 4.0);
}
// Arg(1) runs grouped by class, Arg(0) ungrouped.
BENCHMARK(BM_IstatistikGetData)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

}
