// The answer-key screen opened as the exam sheet's Answers opens it (the route with the exam), in a
// window, until every question row is built and the list no longer adds: "ekran_ms" (aim: within
// 1,000 ms) against the screen's own data load, the key cache of the exam read for its first
// course ("oran"). The argument is the exam's form: 35 questions in one course, or a national-exam
// form of four courses of 40 (160 questions).
#include "morvena/view/cevap/cevap_ekran.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "bench_destek.h"
#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace {

// An exam on a form of `dersSayisi` courses of `soru` questions, booklets A and B, its key stored.
struct CebKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir veritabanlari;
    std::unique_ptr<EkranTestOrtami> ekran;
    SinavPtr sinav = std::make_shared<SinavEntity>();
    int ilkDersSoru = 0;

    CebKurulum(int dersSayisi, int soru, int64_t ulusal)
    {
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        // No coach marks over the measured opening.
        GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_cevap_liste"));
        Veritabani& vt = Veritabani::inst();
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        vt.okul().ekle(okul);
        OptikFormEntity form;
        form.c = QStringLiteral("Form");
        form.f = 2;
        form.g = ulusal;
        std::vector<int64_t> dersler;
        for (int d = 0; d < dersSayisi; ++d) {
            DersEntity ders;
            ders.c = QStringLiteral("Ders %1").arg(d + 1);
            vt.ders().ekle(ders);
            dersler.push_back(ders.a);
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = ders.a;
            a.e = 1;
            a.f = soru;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        OptikFormAlanEntity k;
        k.m = 4;
        k.e = 1;
        k.f = 1;
        k.h = QStringLiteral("AB");
        form.alanlar.push_back(k);
        vt.optikForm().ekle(form);
        sinav->c = QStringLiteral("Deneme");
        sinav->d = okul.a;
        sinav->e = form.a;
        vt.sinav().ekle(*sinav);
        for (int64_t ders : dersler)
            for (int64_t kitapcik : {0, 1})
                for (int q = 1; q <= soru; ++q) {
                    CevapAnahtariEntity x;
                    x.c = sinav->a;
                    x.d = ders;
                    x.e = kitapcik;
                    x.f = q;
                    x.h = int64_t(1) << (q % 5 + 1);
                    x.k = 1.0;
                    vt.cevapAnahtari().ekle(x);
                }
        ilkDersSoru = soru;
        CevapEkran::kaydet();
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        ekran->kap.resize(1000, 720);
        ekran->kap.show();
    }
    ~CebKurulum()
    {
        ekran.reset();
        Veritabani::inst().kapat();
    }
};

// The route with the exam, as the exam sheet pushes it, until the rows are all in; -1 after 60 s.
double cebEkranAc(CebKurulum& k)
{
    QElapsedTimer saat;
    saat.start();
    auto* e = qobject_cast<CevapEkran*>(k.ekran->nav.push(CevapEkran::rota, CevapControllerArgument{k.sinav, true}));
    if (!e)
        return -1;
    CevapController* c = e->c();
    const auto hazir = [&] {
        AnimasyonluListeState* s = c->listeAnahtari.state();
        return c->asama() == ControllerBase::Asama::hazir && s && !s->isEkliyor() &&
               e->liste()->satirlar().size() == size_t(k.ilkDersSoru);
    };
    while (!hazir() && saat.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = hazir() ? double(saat.nsecsElapsed()) / 1e6 : -1;
    k.ekran->nav.pop();
    QCoreApplication::processEvents();
    return ms;
}

}  // namespace

static void BM_CevapEkraniAc(benchmark::State& state)
{
    const bool ulusal = state.range(0) == 160;
    CebKurulum k(ulusal ? 4 : 1, ulusal ? 40 : 35, ulusal ? 2 : 0);
    double ekranMs = 0;
    double tabanMs = 0;
    for (auto _ : state) {
        const double ms = cebEkranAc(k);
        if (ms < 0) {
            state.SkipWithError("the rows did not come in");
            return;
        }
        ekranMs += ms;
        // The floor: the screen's own load of the exam's key, for the course it shows first.
        QElapsedTimer saat;
        saat.start();
        CevapServis s;
        const bool tamam = QCoro::waitFor(s.setSinav(k.sinav, true));
        const auto anahtar = tamam && !s.dersSecenekleri.empty() ? s.getCevapAnahtari(s.secilenDersUid(), 0)
                                                                 : std::vector<CevapServis::AnahtarPtr>{};
        benchmark::DoNotOptimize(anahtar);
        tabanMs += double(saat.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["ekran_ms"] = ekranMs / n;
    hedefYaz(state, "ekran_ms", 1000.0);
    state.counters["taban_ms"] = tabanMs / n;
    state.counters["oran"] = tabanMs > 0 ? ekranMs / tabanMs : 0;
}
BENCHMARK(BM_CevapEkraniAc)->Arg(35)->Arg(160)->Unit(benchmark::kMillisecond)->Iterations(3);
