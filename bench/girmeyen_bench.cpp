// The absentees over 5,000 students and 5,000 papers in 150 classes (a tenth of the students
// without a paper), against a floor of a hash set of the papers' number texts probed once per
// student. Aim: within 2x of the floor.
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/girmeyenler/girmeyenler_rapor.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QSet>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace {

constexpr int girmeyenOgrenciSayisi = 5000;
constexpr int girmeyenSinifSayisi = 150;

struct GirmeyenBenchKurulum {
    TestAyarOrtami ortam;
    std::shared_ptr<KagitServis> kagit = std::make_shared<KagitServis>();

    GirmeyenBenchKurulum()
    {
        for (int i = 0; i < girmeyenOgrenciSayisi; ++i) {
            const QString sinif = QStringLiteral("%1-%2").arg(i % girmeyenSinifSayisi / 10 + 5).arg(QChar(u'A' + i % 10));
            auto o = std::make_shared<OgrenciEntity>();
            o->e = 1000 + i;
            o->d = QStringLiteral("Öğrenci %1").arg(i);
            o->f = sinif;
            kagit->ogrenciler.push_back(o);
            // Every tenth student has no paper; their papers' numbers go to other texts.
            auto p = std::make_shared<KagitEntity>();
            p->f = i % 10 == 3 ? QStringLiteral("0%1").arg(1000 + i) : QString::number(1000 + i);
            p->e = sinif;
            SonucEntity s;
            s.m = double(i % 100);
            p->sonuclar.push_back(s);
            kagit->kagitlar.push_back(p);
        }
    }

    int64_t taban() const
    {
        QSet<QString> numaralar;
        numaralar.reserve(qsizetype(kagit->kagitlar.size()));
        for (const KagitPtr& p : kagit->kagitlar)
            numaralar.insert(p->f);
        int64_t eksik = 0;
        for (const OgrenciPtr& o : kagit->ogrenciler)
            eksik += !numaralar.contains(QString::number(o->e));
        return eksik;
    }
};

double girmeyenSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Grouped by class and sorted by number; the ratio and both absolute times.
void BM_GirmeyenGetData(benchmark::State& state)
{
    GirmeyenBenchKurulum k;
    sinav::girmeyenler::GirmeyenDataServis s(k.kagit);
    double taban = 0, girmeyen = 0;
    for (auto _ : state) {
        taban += girmeyenSure([&] { benchmark::DoNotOptimize(k.taban()); });
        girmeyen += girmeyenSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s.getData(true, true, false, "2"))); });
    }
    const double n = double(state.iterations());
    state.counters["taban_ms"] = 1000 * taban / n;
    state.counters["getData_ms"] = 1000 * girmeyen / n;
    oranYaz(state, "oran", girmeyen, taban, 2.0);
}
BENCHMARK(BM_GirmeyenGetData)->Unit(benchmark::kMillisecond)->Iterations(20);

}
