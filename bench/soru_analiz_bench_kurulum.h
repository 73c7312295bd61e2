#pragma once

// The exam of the item and outcome analysis benches: 1,000 papers of 4 courses of 40 questions
// in 2 booklets (booklet B with shuffled references), one random mark per question; and the
// ratio counters of a measured call against its floor.
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace soru_analiz_bench {

constexpr int kagitSayisi = 1000;
constexpr int64_t dersSayisi = 4;
constexpr int64_t soruSayisi = 40;

// Writes one course's answers of one paper from one draw per question: -1 blank, 0 to 4 an option.
using YanitYaz = std::function<void(SonucEntity&, const std::vector<int>& secimler)>;

struct Kurulum {
    TestAyarOrtami ortam;
    std::shared_ptr<KagitServis> kagit = std::make_shared<KagitServis>();

    Kurulum(quint32 tohum, const YanitYaz& yaz)
    {
        CevapServis& c = *kagit->cevapServis;
        c.optikForm.f = 2;
        QRandomGenerator r(tohum);
        int64_t id = 1;
        for (int64_t d = 1; d <= dersSayisi; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = soruSayisi;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            c.optikForm.alanlar.push_back(a);
            auto ders = std::make_shared<DersEntity>();
            ders->a = d;
            ders->c = QStringLiteral("Ders %1").arg(d);
            c.dersler.push_back(ders);
            for (int64_t kitapcik = 0; kitapcik < 2; ++kitapcik)
                for (int64_t q = 1; q <= soruSayisi; ++q) {
                    auto x = std::make_shared<CevapAnahtariEntity>();
                    x->a = id++;
                    x->d = d;
                    x->e = kitapcik;
                    x->f = q;
                    x->g = kitapcik == 0 ? 0 : (q * 7) % soruSayisi + 1;
                    x->h = int64_t(1) << (1 + r.bounded(5));
                    x->k = 1;
                    c.cevapAnahtarlari.push_back(x);
                }
        }
        for (int i = 0; i < kagitSayisi; ++i) {
            auto p = std::make_shared<KagitEntity>();
            p->e = QStringLiteral("%1-A").arg(i % 30 + 1);
            p->f = QString::number(i + 1);
            p->d = QStringLiteral("Öğrenci %1").arg(i);
            p->g = i % 2;
            for (int64_t d = 1; d <= dersSayisi; ++d) {
                SonucEntity s;
                s.e = d;
                std::vector<int> secimler;
                for (int q = 1; q <= int(soruSayisi); ++q)
                    secimler.push_back(int(r.bounded(6)) - 1);
                yaz(s, secimler);
                p->sonuclar.push_back(std::move(s));
            }
            kagit->kagitlar.push_back(p);
        }
    }
};

inline double sure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Per iteration: the floor's and the measured call's milliseconds, and their ratio with its aim.
inline void sayaclar(benchmark::State& state, double taban, double olculen, double hedef)
{
    const double n = double(state.iterations());
    state.counters["taban_ms"] = 1000 * taban / n;
    state.counters["getData_ms"] = 1000 * olculen / n;
    oranYaz(state, "oran", olculen, taban, hedef);
}

}  // namespace soru_analiz_bench
