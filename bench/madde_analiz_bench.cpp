// The item analysis and the per-student item analysis over 1,000 papers of 4 courses of 40
// questions in 2 booklets (booklet B with shuffled references), each against a floor of one pass
// that counts every mark into a plain array per course, question and option. Aims: the item
// analysis within 2x, the per-student one within 10x.
#include "soru_analiz_bench_kurulum.h"

#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/_hesap/ogrenci_soru_analiz_data_servis.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <vector>

namespace {

namespace sab = soru_analiz_bench;

constexpr int64_t maddeAnalizSecenekSayisi = 5;

struct MaddeAnalizBenchKurulum : sab::Kurulum {
    // Each answer stored as text and turned into the answer list as the working set loads it.
    MaddeAnalizBenchKurulum()
        : sab::Kurulum(17, [](SonucEntity& s, const std::vector<int>& secimler) {
              QStringList metin;
              for (int v : secimler)
                  metin << QString::number(v);
              s.f = metin.join(QLatin1Char(','));
              s.cevaplariListeyeDonustur(int(secimler.size()), false, 1);
          })
    {
    }

    // The floor: every mark once into a flat array per course, question and option (and blank).
    int64_t taban() const
    {
        std::vector<int64_t> sayac(size_t((sab::dersSayisi + 1) * (sab::soruSayisi + 1) *
                                          (maddeAnalizSecenekSayisi + 1)),
                                   0);
        for (const KagitPtr& p : kagit->kagitlar)
            for (const SonucEntity& s : p->sonuclar)
                for (const YanitData& y : s.yanitlar) {
                    const int64_t taban = (s.e * (sab::soruSayisi + 1) + y.soruNo) * (maddeAnalizSecenekSayisi + 1);
                    if (y.yanitIndisleri.empty())
                        ++sayac[size_t(taban + maddeAnalizSecenekSayisi)];
                    for (int64_t i : y.yanitIndisleri)
                        ++sayac[size_t(taban + i)];
                }
        return sayac[1];
    }
};

// Every booklet, grouped by class, sorted by number.
void BM_MaddeAnalizGetData(benchmark::State& state)
{
    MaddeAnalizBenchKurulum k;
    sinav::madde_analiz::AnalizServis s(k.kagit);
    double taban = 0, olculen = 0;
    for (auto _ : state) {
        taban += sab::sure([&] { benchmark::DoNotOptimize(k.taban()); });
        olculen += sab::sure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s.getData(true, true, -1, "2"))); });
    }
    sab::sayaclar(state, taban, olculen, 2.0);
}
BENCHMARK(BM_MaddeAnalizGetData)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each answer read from its stored text and judged in the paper's booklet.
void BM_OgrenciSoruAnalizGetData(benchmark::State& state)
{
    MaddeAnalizBenchKurulum k;
    sinav::ogrenci_soru_analiz::OgrenciSoruAnalizDataServis s(k.kagit);
    double taban = 0, olculen = 0;
    for (auto _ : state) {
        taban += sab::sure([&] { benchmark::DoNotOptimize(k.taban()); });
        olculen += sab::sure([&] { benchmark::DoNotOptimize(QCoro::waitFor(s.getData(true, true, "2"))); });
    }
    sab::sayaclar(state, taban, olculen, 10.0);
}
BENCHMARK(BM_OgrenciSoruAnalizGetData)->Unit(benchmark::kMillisecond)->Iterations(10);

}
