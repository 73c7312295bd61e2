// The outcome analysis over 1,000 papers of 4 courses of 40 questions in 2 booklets (booklet B
// with shuffled references), against a floor of one pass over the same answers that bumps a
// hash-map counter per course and question. Aim: within 2x of the floor.
#include "soru_analiz_bench_kurulum.h"

#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"

#include <qcoro/qcorotask.h>

#include <unordered_map>

namespace {

namespace sab = soru_analiz_bench;

struct KazanimAnalizBenchKurulum : sab::Kurulum {
    KazanimAnalizBenchKurulum()
        : sab::Kurulum(11, [](SonucEntity& s, const std::vector<int>& secimler) {
              for (int q = 1; q <= int(secimler.size()); ++q)
                  s.yanitlar.emplace_back(q - 1, q, std::vector<int64_t>{secimler[size_t(q - 1)]});
          })
    {
    }

    // An analysis with its outcome data in place: 10 outcomes per course, 4 questions each.
    std::unique_ptr<sinav::kazanim_analiz::KazanimAnalizServis> servis() const
    {
        auto s = std::make_unique<sinav::kazanim_analiz::KazanimAnalizServis>(kagit);
        int64_t id = 1;
        for (int64_t d = 1; d <= sab::dersSayisi; ++d)
            for (int64_t q = 1; q <= sab::soruSayisi; ++q) {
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

// Grouping by class, sorted by correct percentage; the ratio and both absolute times.
void BM_KazanimAnalizGetData(benchmark::State& state)
{
    KazanimAnalizBenchKurulum k;
    auto s = k.servis();
    double taban = 0, analiz = 0;
    for (auto _ : state) {
        taban += sab::sure([&] { benchmark::DoNotOptimize(k.taban()); });
        analiz += sab::sure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s->getData(1, true, "3"))); });
    }
    sab::sayaclar(state, taban, analiz, 2.0);
}
BENCHMARK(BM_KazanimAnalizGetData)->Unit(benchmark::kMillisecond)->Iterations(10);

}
