// The item analysis and the per-student item analysis over 1,000 papers of 4 courses of 40
// questions in 2 booklets (booklet B with shuffled references), each against a floor of one pass
// that counts every mark into a plain array per course, question and option. Aim: within 10x.
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/_hesap/ogrenci_soru_analiz_data_servis.h"

#include "destek/test_ayar_ortami.h"

#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int maddeAnalizKagitSayisi = 1000;
constexpr int64_t maddeAnalizDersSayisi = 4;
constexpr int64_t maddeAnalizSoruSayisi = 40;
constexpr int64_t maddeAnalizSecenekSayisi = 5;

struct MaddeAnalizBenchKurulum {
    TestAyarOrtami ortam;
    std::shared_ptr<KagitServis> kagit = std::make_shared<KagitServis>();

    MaddeAnalizBenchKurulum()
    {
        CevapServis& c = *kagit->cevapServis;
        c.optikForm.f = 2;
        QRandomGenerator r(17);
        int64_t id = 1;
        for (int64_t d = 1; d <= maddeAnalizDersSayisi; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = maddeAnalizSoruSayisi;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            c.optikForm.alanlar.push_back(a);
            auto ders = std::make_shared<DersEntity>();
            ders->a = d;
            ders->c = QStringLiteral("Ders %1").arg(d);
            c.dersler.push_back(ders);
            for (int64_t kitapcik = 0; kitapcik < 2; ++kitapcik)
                for (int64_t q = 1; q <= maddeAnalizSoruSayisi; ++q) {
                    auto x = std::make_shared<CevapAnahtariEntity>();
                    x->a = id++;
                    x->d = d;
                    x->e = kitapcik;
                    x->f = q;
                    x->g = kitapcik == 0 ? 0 : (q * 7) % maddeAnalizSoruSayisi + 1;
                    x->h = int64_t(1) << (1 + r.bounded(5));
                    x->k = 1;
                    c.cevapAnahtarlari.push_back(x);
                }
        }
        for (int i = 0; i < maddeAnalizKagitSayisi; ++i) {
            auto p = std::make_shared<KagitEntity>();
            p->e = QStringLiteral("%1-A").arg(i % 30 + 1);
            p->f = QString::number(i + 1);
            p->d = QStringLiteral("Öğrenci %1").arg(i);
            p->g = i % 2;
            for (int64_t d = 1; d <= maddeAnalizDersSayisi; ++d) {
                SonucEntity s;
                s.e = d;
                QStringList metin;
                for (int q = 1; q <= int(maddeAnalizSoruSayisi); ++q)
                    metin << QString::number(int(r.bounded(6)) - 1);
                s.f = metin.join(QLatin1Char(','));
                // The answer list as the working set loads it.
                s.cevaplariListeyeDonustur(int(maddeAnalizSoruSayisi), false, 1);
                p->sonuclar.push_back(std::move(s));
            }
            kagit->kagitlar.push_back(p);
        }
    }

    // The floor: every mark once into a flat array per course, question and option (and blank).
    int64_t taban() const
    {
        std::vector<int64_t> sayac(size_t((maddeAnalizDersSayisi + 1) * (maddeAnalizSoruSayisi + 1) *
                                          (maddeAnalizSecenekSayisi + 1)),
                                   0);
        for (const KagitPtr& p : kagit->kagitlar)
            for (const SonucEntity& s : p->sonuclar)
                for (const YanitData& y : s.yanitlar) {
                    const int64_t taban = (s.e * (maddeAnalizSoruSayisi + 1) + y.soruNo) * (maddeAnalizSecenekSayisi + 1);
                    if (y.yanitIndisleri.empty())
                        ++sayac[size_t(taban + maddeAnalizSecenekSayisi)];
                    for (int64_t i : y.yanitIndisleri)
                        ++sayac[size_t(taban + i)];
                }
        return sayac[1];
    }
};

double maddeAnalizSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void maddeAnalizSayaclar(benchmark::State& state, double taban, double olculen)
{
    const double n = double(state.iterations());
    state.counters["taban_ms"] = 1000 * taban / n;
    state.counters["getData_ms"] = 1000 * olculen / n;
    state.counters["oran"] = taban > 0 ? olculen / taban : 0;
}

// Every booklet, grouped by class, sorted by number.
void BM_MaddeAnalizGetData(benchmark::State& state)
{
    MaddeAnalizBenchKurulum k;
    sinav::madde_analiz::AnalizServis s(k.kagit);
    double taban = 0, olculen = 0;
    for (auto _ : state) {
        taban += maddeAnalizSure([&] { benchmark::DoNotOptimize(k.taban()); });
        olculen += maddeAnalizSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s.getData(true, true, -1, "2"))); });
    }
    maddeAnalizSayaclar(state, taban, olculen);
}
BENCHMARK(BM_MaddeAnalizGetData)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each answer read from its stored text and judged in the paper's booklet.
void BM_OgrenciSoruAnalizGetData(benchmark::State& state)
{
    MaddeAnalizBenchKurulum k;
    sinav::ogrenci_soru_analiz::OgrenciSoruAnalizDataServis s(k.kagit);
    double taban = 0, olculen = 0;
    for (auto _ : state) {
        taban += maddeAnalizSure([&] { benchmark::DoNotOptimize(k.taban()); });
        olculen += maddeAnalizSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s.getData(true, true, "2"))); });
    }
    maddeAnalizSayaclar(state, taban, olculen);
}
BENCHMARK(BM_OgrenciSoruAnalizGetData)->Unit(benchmark::kMillisecond)->Iterations(10);

}
