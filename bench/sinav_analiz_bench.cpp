// The exam-analysis PDF of 1,000 students in 30 classes with every block (chart, outcomes,
// success ranges, statistics), laid out and rendered, against a floor in the same run: the
// framework's general PDF of the same tables. Aim: within 2x.
#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_servis.h"
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data_servis.h"
#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_rapor.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace {

constexpr int sinavAnalizBenchOgrenci = 1000;
constexpr int sinavAnalizBenchSinif = 30;
constexpr int64_t sinavAnalizBenchSoru = 20;

// Builds the exam in memory inside the services' own objects: a key, the papers with their
// answers, and the success ranges. The report and the statistics service both work from the same
// shared paper service.
struct SinavAnalizBenchKurulum {
    TestAyarOrtami ortam;
    std::shared_ptr<KagitServis> kagit = std::make_shared<KagitServis>();
    std::map<int64_t, QString> kazanimlar;

    SinavAnalizBenchKurulum()
    {
        kagit->sinav->c = QStringLiteral("Deneme");
        kagit->cevapServis = std::make_shared<CevapServis>();
        CevapServis& c = *kagit->cevapServis;
        c.optikForm.f = 1;
        OptikFormAlanEntity alan;
        alan.m = 5;
        c.optikForm.alanlar = {alan};
        int64_t id = 0;
        for (int64_t soru = 1; soru <= sinavAnalizBenchSoru; ++soru) {
            for (int64_t i = 1; i <= 10; ++i) {
                auto x = std::make_shared<CevapAnahtariEntity>();
                x->a = ++id;
                x->f = soru;
                // Each question has ten key rows, one per possible answer. Row i carries the
                // single bit i (2 for the first, 1024 for the tenth) and is worth i points.
                x->h = int64_t(1) << i;
                x->k = double(i);
                x->l = 1;
                c.cevapAnahtarlari.push_back(x);
            }
            kazanimlar[soru] = QStringLiteral("Kazanım %1").arg(soru);
        }
        // The fixed seed gives the same answers, and so the same tables, on every run.
        QRandomGenerator r(11);
        for (int i = 0; i < sinavAnalizBenchOgrenci; ++i) {
            auto p = std::make_shared<KagitEntity>();
            // Students go round the classes in turn: i = 31 gives 31 % 30 + 1 = 2, so "2-A". With
            // 1,000 students the first ten classes get 34 and the others 33.
            p->e = QStringLiteral("%1-A").arg(i % sinavAnalizBenchSinif + 1);
            p->f = QString::number(1000 + i);
            p->d = QStringLiteral("Öğrenci %1 Soyad").arg(i);
            SonucEntity s;
            for (int64_t soru = 1; soru <= sinavAnalizBenchSoru; ++soru) {
                const int64_t indis = r.bounded(10);
                s.yanitlar.emplace_back(int(soru - 1), int(soru), std::vector<int64_t>{indis});
                // The answer index starts at 0 and the key rows at 1, so index 6 earns the 7
                // points of row 7. Over 20 questions a total lies between 20 and 200, and this sum
                // has to stay in step with the key above.
                s.m += double(indis + 1);
            }
            p->sonuclar.push_back(s);
            kagit->kagitlar.push_back(p);
        }
        // The ranges live in a singleton, so they replace what it held and stay set after this
        // object is gone. Totals are whole numbers up to 200, so each falls into exactly one
        // range. More questions or points would need a higher last bound.
        auto& b = sinav::acik_uclu_sinav::BasariAraligiServis::inst();
        b.basariAraliklari = {{0, 49, QStringLiteral("Zayıf")}, {50, 84, QStringLiteral("İyi")},
                              {85, 200, QStringLiteral("Pekiyi")}};
    }
};

double sinavAnalizSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SinavAnalizPdf(benchmark::State& state)
{
    SinavAnalizBenchKurulum k;
    sinav::sinav_analiz::SinavAnalizRapor r(k.kagit);
    // Set before the content is built, so that setIcerik already runs with this value.
    r.setAyarInt(4, 0);
    QCoro::waitFor(r.setIcerik());
    // Copied once, after setIcerik has finished, so the floor prints the very tables the report
    // built. Building them is in neither timing.
    const QList<TabloData> tablolar(r.tablolar.liste().begin(), r.tablolar.liste().end());
    const DokumanData veri(QStringLiteral("Sayfa"), r.fontSizeType(), r.dokumanYonType(), std::nullopt, false,
                           r.marginType(), r.dokumanTema(), {tablolar, r.getRaporlananAd(), r.raporAd()});
    double taban = 0, ozel = 0;
    size_t bayt = 0;
    // Both documents are made in each iteration, so a slow spell of the machine tends to touch
    // both sides of the ratio.
    for (auto _ : state) {
        taban += sinavAnalizSure([&] {
            PdfGenelOlusturucu o(veri);
            const auto b = o.getDokuman().kaydet();
            benchmark::DoNotOptimize(b);
        });
        ozel += sinavAnalizSure([&] {
            // The statistics are computed anew inside the timed part, so their cost counts against
            // the report. The service stays in scope until the document is saved, since the result
            // is bound by reference.
            sinav::istatistik::IstatistikDataServis ist(k.kagit);
            const auto& dersler = ist.hesapla(true, 0, true);
            const auto b = r.dokuman(r.siniflar, std::nullopt, k.kazanimlar, dersler).kaydet();
            bayt = b ? size_t(b->size()) : 0;
            benchmark::DoNotOptimize(b);
        });
    }
    const double n = double(state.iterations());
    state.counters["taban_ms"] = 1000 * taban / n;
    state.counters["pdf_ms"] = 1000 * ozel / n;
    // Sums go in instead of averages: both cover the same iterations, so their ratio is the same.
    oranYaz(state, "oran", ozel, taban, 2.0);
    state.counters["kb"] = double(bayt) / 1024.0;
}
BENCHMARK(BM_SinavAnalizPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}
