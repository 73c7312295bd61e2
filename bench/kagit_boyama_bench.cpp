// Painted papers: 200 papers on a drawn A4 four-course form (number, booklet, four answer fields of
// 20 five-option questions) at 20 pixels per cell, each drawn with its student, its marks ringed
// and the key dotted, then encoded as PNG. The floor, measured in the same run, draws the same
// student-filled base images and encodes them without the paint.
#include "morvena/view/kagit/kagit_form_boyama_servis.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

constexpr int64_t kbbSoru = 20;

OptikFormEntity kbbForm()
{
    OptikFormEntity f;
    f.c = QStringLiteral("Deneme A4");
    f.d = 4;
    f.e = 2;
    f.f = 2;
    f.alanlar = {OptikFormAlanEntity::olustur(1, 4, QStringLiteral("0123456789"), QStringLiteral("Numara"), 2, 0, 0, 1),
                 OptikFormAlanEntity::olustur(1, 1, QStringLiteral("ABCD"), QStringLiteral("Kitapçık"), 4, 6, 0, 2)};
    // The pairs are the offsets of the four course fields. They combine 12 or 19 with 0 or 22, so
    // no two fields start at the same place.
    const std::pair<int64_t, int64_t> yerler[] = {{12, 0}, {19, 0}, {12, 22}, {19, 22}};
    for (int64_t d = 0; d < 4; ++d) {
        OptikFormAlanEntity a =
            OptikFormAlanEntity::olustur(1, kbbSoru, QStringLiteral("ABCDE"), QStringLiteral("Ders"), 5, yerler[d].first,
                                         yerler[d].second, 2);
        // Courses are numbered 1 to 4 here, in kbbAnahtarlar and in kbbKagit. The three must
        // agree, or a field would find no key or no marks.
        a.d = d + 1;
        a.n = 1;
        f.alanlar.push_back(a);
    }
    return f;
}

std::map<int64_t, CevapAnahtariKumeListe> kbbAnahtarlar()
{
    std::map<int64_t, CevapAnahtariKumeListe> m;
    for (int64_t d = 1; d <= 4; ++d)
        for (int64_t q = 1; q <= kbbSoru; ++q) {
            auto a = std::make_shared<CevapAnahtariEntity>();
            // Unique as long as a course has fewer than 100 questions: course 2, question 5 gives
            // 205.
            a->a = d * 100 + q;
            a->d = d;
            a->f = q;
            // Questions 7 and 14 get -1. The others get a single bit between 1 and 5: course 1,
            // question 1 gives 1 << 3 = 8.
            a->h = q % 7 == 0 ? -1 : int64_t(1) << (1 + (q + d) % 5);
            a->k = 1;
            CevapAnahtariKume k;
            k.soruNo = q;
            // The list and birincilAnahtar share one entity, so a change through either shows in
            // both.
            k.anahtarlar = {a};
            k.birincilAnahtar = a;
            m[d].liste.push_back(k);
        }
    return m;
}

KagitEntity kbbKagit(int i)
{
    KagitEntity k;
    k.d = QStringLiteral("Öğrenci Adı Soyadı %1").arg(i);
    k.f = QString::number(1000 + i);
    k.e = QStringLiteral("%1B").arg(i % 8 + 1);
    k.g = i % 4;
    for (int64_t d = 1; d <= 4; ++d) {
        SonucEntity s;
        s.e = d;
        // Marks range from -1 to 4. As q * 3 changes by half of 6 at each step, one course of a
        // paper alternates between two values: paper 0, course 1 has 3 on odd questions and 0 on
        // even ones.
        for (int q = 1; q <= kbbSoru; ++q)
            s.yanitlar.emplace_back(q - 1, q, std::vector<int64_t>{(q * 3 + i + d) % 6 - 1});
        k.sonuclar.push_back(s);
    }
    return k;
}

void BM_BoyaliKagitlar(benchmark::State& state)
{
    TestAyarOrtami ayar;
    const int adet = int(state.range(0));
    // The coordinate form is built once, before the loop, so its cost is in neither time.
    auto form = KagitFormBoyamaServis::_getKoordinatForm(kbbForm());
    const auto anahtarlar = kbbAnahtarlar();
    // The key map is captured by reference and must outlive this function object. The second
    // argument is ignored, so a course has one key whatever is passed there, and an unknown course
    // gets an empty list.
    const KagitFormBoyamaServis::AnahtarKaynagi kaynak = [&anahtarlar](int64_t d, int64_t) {
        auto it = anahtarlar.find(d);
        return it == anahtarlar.end() ? CevapAnahtariKumeListe{} : it->second;
    };
    std::vector<KagitEntity> kagitlar;
    for (int i = 0; i < adet; ++i)
        kagitlar.push_back(kbbKagit(i));
    KagitFormBoyamaServis::Secenek secenek;
    secenek.isFotograf = false;
    using Saat = std::chrono::steady_clock;
    double boyaliSn = 0;
    double tabanSn = 0;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        for (const KagitEntity& k : kagitlar)
            benchmark::DoNotOptimize(KagitFormBoyamaServis::getFormResmi(*form, k, secenek, kaynak));
        // t1 ends the painted pass and starts the floor pass, so no work falls between the two.
        const auto t1 = Saat::now();
        for (const KagitEntity& k : kagitlar) {
            const std::optional<QImage> t = KagitFormBoyamaServis::getFormTabani(*form, k, true);
            // A missing base image is passed on as a null QImage instead of being dereferenced.
            benchmark::DoNotOptimize(KagitFormBoyamaServis::pngYap(t.value_or(QImage())));
        }
        const auto t2 = Saat::now();
        boyaliSn += std::chrono::duration<double>(t1 - t0).count();
        tabanSn += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["boyali_ms"] = boyaliSn * 1000 / double(state.iterations());
    state.counters["taban_ms"] = tabanSn * 1000 / double(state.iterations());
    state.counters["oran"] = tabanSn > 0 ? boyaliSn / tabanSn : 0;
    state.counters["tepe_mb"] = tepeBellekMb();
}

}  // namespace

// One iteration over 200 papers, so the reported milliseconds are for the whole batch, not for one
// paper.
BENCHMARK(BM_BoyaliKagitlar)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
