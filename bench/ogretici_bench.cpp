// Listing the tutorial catalogue for a search text, against bare reads of its two tables with the
// same sort, the two timed in turn in one benchmark: the listing rule should cost little beside
// the reads (aim: at most twice).
#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// With 2,000 tutorials and 200 groups, each group gets ten tutorials.
constexpr int ogreticiSayisi = 2000;
constexpr int grupSayisi = 200;

struct Ortam {
    Ortam()
    {
        Veritabani::setVeritabaniKlasoru(klasor.path());
        auto& vs = VeritabaniSistem::inst();
        vs.init();
        std::vector<OgreticiEntity> ogreticiler(ogreticiSayisi);
        for (int i = 0; i < ogreticiSayisi; ++i) {
            OgreticiEntity& o = ogreticiler[size_t(i)];
            o.a = i + 1;
            // The result lies between 1 and 200, the ids given to the groups below, so no tutorial
            // points to a missing group.
            o.c = i % grupSayisi + 1;
            // 7919 shares no factor with 2,000, so each number from 0 to 1999 appears once but out
            // of order: i = 1 gives 1919, i = 2 gives 1838. The sort by title then has real work
            // to do.
            o.d = QStringLiteral("Öğretici %1 kağıt okuma").arg((i * 7919) % ogreticiSayisi);
            o.e = QStringLiteral("Adım adım anlatım, sınav ve cevap anahtarı %1").arg(i);
            // Every tenth tutorial has 6.10.0, which is above the 6.1.8 passed to the listing; the
            // others lie between 6.1.0 and 6.1.7, below it.
            o.f = i % 10 == 0 ? QStringLiteral("6.10.0") : QStringLiteral("6.1.%1").arg(i % 8);
            o.k = i % 5;
            o.m = QStringLiteral("rapor ışık");
        }
        vs.ogretici().ekleToplu(ogreticiler);
        std::vector<OgreticiGrupEntity> gruplar(grupSayisi);
        for (int i = 0; i < grupSayisi; ++i) {
            gruplar[size_t(i)].a = i + 1;
            gruplar[size_t(i)].c = QStringLiteral("Konu %1 sınıf").arg(i);
            // The order values are a permutation as well: i = 1 gives 37 and i = 6 gives 22, so
            // the groups are not stored in their sorted order.
            gruplar[size_t(i)].d = (i * 37) % grupSayisi;
        }
        vs.ogreticiGrup().ekleToplu(gruplar);
    }
    ~Ortam() { VeritabaniSistem::inst().kapat(); }
    TestAyarOrtami ayar;
    QTemporaryDir klasor;
};

void BM_OgreticiListele(benchmark::State& state)
{
    Ortam ortam;
    auto& vs = VeritabaniSistem::inst();
    CiftSure cift;
    for (auto _ : state) {
        // Both functions read the same two tables afresh, so the difference between them is the
        // work of the listing rule.
        cift.olc(
            [&] {
                OgreticiListesi l = OgreticiListeleme::listele(vs.ogretici().listele(false), vs.ogreticiGrup().listele(false),
                                                               QStringLiteral("okuma 1"), QStringLiteral("6.1.8"),
                                                               OgreticiListeleme::GrupSirasi::siraNo);
                benchmark::DoNotOptimize(l.tum.data());
            },
            [&] {
                auto o = vs.ogretici().listele(false);
                // Titles are compared as plain QString values, by character code and not by
                // locale.
                std::stable_sort(o.begin(), o.end(),
                                 [](const OgreticiEntity& x, const OgreticiEntity& y) { return x.d < y.d; });
                auto g = vs.ogreticiGrup().listele(false);
                std::stable_sort(g.begin(), g.end(),
                                 [](const OgreticiGrupEntity& x, const OgreticiGrupEntity& y) { return x.d < y.d; });
                benchmark::DoNotOptimize(o.data());
                benchmark::DoNotOptimize(g.data());
            });
    }
    cift.yaz(state, "oran", 2.0);
}
// No iteration count is fixed, so the library may call the function several times while it looks
// for one. Each call builds and closes its own Ortam.
BENCHMARK(BM_OgreticiListele)->Unit(benchmark::kMillisecond);

} // namespace
