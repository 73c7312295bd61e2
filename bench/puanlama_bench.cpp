#include "morvena/view/cevap/cevap_servis.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "destek/test_ayar_ortami.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace {

// 2,000 papers of 120 questions: 4 courses of 30, 4 booklets, every key entered.
struct PuanlamaKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir veritabanlari;
    SinavPtr sinav = std::make_shared<SinavEntity>();
    OptikFormEntity form;

    PuanlamaKurulum()
    {
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        Veritabani::inst().okul().ekle(okul);
        form.f = 2;
        for (int64_t d = 1; d <= 4; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = 30;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        OptikFormAlanEntity k;
        k.m = 4;
        k.e = 1;
        k.f = 1;
        k.h = QStringLiteral("ABCD");
        form.alanlar.push_back(k);
        Veritabani::inst().optikForm().ekle(form);
        sinav->a = 777;
        sinav->d = okul.a;
        sinav->e = form.a;
        sinav->g = 4;
        auto c = std::make_shared<CevapServis>();
        QCoro::waitFor(c->setSinav(sinav, false));
        QRandomGenerator r(7);
        {
            SqliteIslem islem(Veritabani::inst().baglanti());
            for (const auto& x : c->cevapAnahtarlari) {
                x->h = int64_t(2) << r.bounded(5);
                QCoro::waitFor(c->cevapKaydet(x));
            }
            for (int i = 0; i < 2000; ++i) {
                KagitEntity kagit;
                kagit.c = sinav->a;
                kagit.d = QStringLiteral("Öğrenci %1").arg(i);
                kagit.f = QString::number(i);
                kagit.g = i % 4;
                for (int64_t d = 1; d <= 4; ++d) {
                    QStringList cevaplar;
                    for (int q = 0; q < 30; ++q)
                        cevaplar << QString::number(int(r.bounded(6)) - 1);
                    SonucEntity s;
                    s.c = sinav->a;
                    s.e = d;
                    s.f = cevaplar.join(QLatin1Char(','));
                    kagit.sonuclar.push_back(s);
                }
                Veritabani::inst().kagit().ekle(kagit);
            }
            islem.commit();
        }
    }
    ~PuanlamaKurulum() { Veritabani::inst().kapat(); }

    // The papers and their answer lists alone.
    void yukle() const
    {
        auto kagitlar = Veritabani::inst().kagit().listeleFromSinav(sinav->a);
        for (KagitEntity& k : kagitlar)
            form.setKagitYanitlari(k, *sinav);
        benchmark::DoNotOptimize(kagitlar);
    }
};

}  // namespace

// Re-scoring and storing every paper, against loading the same papers in the same run; the
// counter "oran" is the ratio of the two.
static void BM_KagitlariDegerlendir2000(benchmark::State& state)
{
    PuanlamaKurulum k;
    auto c = std::make_shared<CevapServis>();
    QCoro::waitFor(c->setSinav(k.sinav, false));
    double puanlama = 0.0;
    double yukleme = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        k.yukle();
        const auto t1 = std::chrono::steady_clock::now();
        QCoro::waitFor(c->kagitlariDegerlendir());
        const auto t2 = std::chrono::steady_clock::now();
        yukleme += std::chrono::duration<double>(t1 - t0).count();
        puanlama += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["yukleme_s"] = yukleme / double(state.iterations());
    state.counters["puanlama_s"] = puanlama / double(state.iterations());
    state.counters["oran"] = yukleme > 0.0 ? puanlama / yukleme : 0.0;
}
BENCHMARK(BM_KagitlariDegerlendir2000)->Unit(benchmark::kMillisecond)->Iterations(3);
