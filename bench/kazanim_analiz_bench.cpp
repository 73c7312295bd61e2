// The outcome analysis over 1,000 papers of 4 courses of 40 questions in 2 booklets (booklet B
// with shuffled references), against a floor of one pass over the same answers that bumps a
// hash-map counter per course and question. Aim: within 10x of the floor.
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"

#include "destek/test_ayar_ortami.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <unordered_map>

namespace {

constexpr int kazanimAnalizKagitSayisi = 1000;
constexpr int64_t kazanimAnalizDersSayisi = 4;
constexpr int64_t kazanimAnalizSoruSayisi = 40;

struct KazanimAnalizBenchKurulum {
    TestAyarOrtami ortam;
    std::shared_ptr<KagitServis> kagit = std::make_shared<KagitServis>();

    KazanimAnalizBenchKurulum()
    {
        CevapServis& c = *kagit->cevapServis;
        c.optikForm.f = 2;
        QRandomGenerator r(11);
        int64_t id = 1;
        for (int64_t d = 1; d <= kazanimAnalizDersSayisi; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = kazanimAnalizSoruSayisi;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            c.optikForm.alanlar.push_back(a);
            auto ders = std::make_shared<DersEntity>();
            ders->a = d;
            ders->c = QStringLiteral("Ders %1").arg(d);
            c.dersler.push_back(ders);
            for (int64_t kitapcik = 0; kitapcik < 2; ++kitapcik)
                for (int64_t q = 1; q <= kazanimAnalizSoruSayisi; ++q) {
                    auto x = std::make_shared<CevapAnahtariEntity>();
                    x->a = id++;
                    x->d = d;
                    x->e = kitapcik;
                    x->f = q;
                    x->g = kitapcik == 0 ? 0 : (q * 7) % kazanimAnalizSoruSayisi + 1;
                    x->h = int64_t(1) << (1 + r.bounded(5));
                    x->k = 1;
                    c.cevapAnahtarlari.push_back(x);
                }
        }
        for (int i = 0; i < kazanimAnalizKagitSayisi; ++i) {
            auto p = std::make_shared<KagitEntity>();
            p->e = QStringLiteral("%1-A").arg(i % 30 + 1);
            p->f = QString::number(i + 1);
            p->d = QStringLiteral("Öğrenci %1").arg(i);
            p->g = i % 2;
            for (int64_t d = 1; d <= kazanimAnalizDersSayisi; ++d) {
                SonucEntity s;
                s.e = d;
                for (int q = 1; q <= int(kazanimAnalizSoruSayisi); ++q) {
                    const int secenek = int(r.bounded(6)) - 1;
                    s.yanitlar.emplace_back(q - 1, q, std::vector<int64_t>{secenek});
                }
                p->sonuclar.push_back(std::move(s));
            }
            kagit->kagitlar.push_back(p);
        }
    }

    // An analysis with its outcome data in place: 10 outcomes per course, 4 questions each.
    std::unique_ptr<sinav::kazanim_analiz::KazanimAnalizServis> servis() const
    {
        auto s = std::make_unique<sinav::kazanim_analiz::KazanimAnalizServis>(kagit);
        int64_t id = 1;
        for (int64_t d = 1; d <= kazanimAnalizDersSayisi; ++d)
            for (int64_t q = 1; q <= kazanimAnalizSoruSayisi; ++q) {
                if ((q - 1) % 4 == 0) {
                    auto k = std::make_shared<KazanimEntity>();
                    k->a = id++;
                    k->c = QStringLiteral("Kazanım %1").arg(k->a);
                    s->kazanimServis->kazanimListe.push_back(k);
                }
                auto b = std::make_shared<SinavKazanimEntity>();
                b->d = d;
                b->e = id - 1;
                b->f = q;
                s->kazanimServis->sinavKazanimListe.push_back(b);
            }
        s->isYuklendi = true;
        return s;
    }

    // The floor: every answer once, one counter per course and question.
    int64_t taban() const
    {
        struct Hash {
            size_t operator()(const std::pair<int64_t, int64_t>& p) const noexcept
            {
                return std::hash<int64_t>()(p.first * 1000003 + p.second);
            }
        };
        std::unordered_map<std::pair<int64_t, int64_t>, int64_t, Hash> sayac;
        for (const KagitPtr& p : kagit->kagitlar)
            for (const SonucEntity& s : p->sonuclar)
                for (const YanitData& y : s.yanitlar)
                    ++sayac[{s.e, y.soruNo}];
        return int64_t(sayac.size());
    }
};

double kazanimAnalizSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Grouping by class, sorted by correct percentage; the ratio and both absolute times.
void BM_KazanimAnalizGetData(benchmark::State& state)
{
    KazanimAnalizBenchKurulum k;
    auto s = k.servis();
    double taban = 0, analiz = 0;
    for (auto _ : state) {
        taban += kazanimAnalizSure([&] { benchmark::DoNotOptimize(k.taban()); });
        analiz += kazanimAnalizSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s->getData(1, true, "3"))); });
    }
    const double n = double(state.iterations());
    state.counters["taban_ms"] = 1000 * taban / n;
    state.counters["getData_ms"] = 1000 * analiz / n;
    state.counters["oran"] = taban > 0 ? analiz / taban : 0;
}
BENCHMARK(BM_KazanimAnalizGetData)->Unit(benchmark::kMillisecond)->Iterations(10);

}
