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

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// A course form of 4 courses of 30 questions, options A to E; the last course typed when asked.
void puanlamaAlanlari(OptikFormEntity& form, bool isSonDersYazili)
{
    form.f = 2;
    for (int64_t d = 1; d <= 4; ++d) {
        OptikFormAlanEntity a;
        a.m = 5;
        a.d = d;
        a.e = 1;
        a.f = 30;
        a.n = 1;
        a.h = QStringLiteral("ABCDE");
        a.s = isSonDersYazili && d == 4 ? 1 : 0;
        form.alanlar.push_back(a);
    }
}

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
        puanlamaAlanlari(form, false);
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

namespace {

double puanlamaMedyan(std::vector<double> l)
{
    std::sort(l.begin(), l.end());
    return l.empty() ? 0.0 : l[l.size() / 2];
}

}  // namespace

// Re-scoring every paper as the answer-key screen does when it closes (the key read again, then
// every paper scored and its changed results stored), against loading the same papers just before,
// in three cases: every key answer moved on by one option (every score changes: "oran"), one
// course's answers moved ("oran_ders"), nothing changed ("oran_ayni"). Keys are changed untimed;
// each counter is the median of the iterations' ratios.
static void BM_KagitlariDegerlendir2000(benchmark::State& state)
{
    PuanlamaKurulum k;
    auto c = std::make_shared<CevapServis>();
    QCoro::waitFor(c->setSinav(k.sinav, false));
    auto kaydir = [&](bool isTekDers) {
        SqliteIslem islem(Veritabani::inst().baglanti());
        for (const auto& x : c->cevapAnahtarlari) {
            if (isTekDers && x->d != 1)
                continue;
            x->h = x->h >= 32 ? 2 : x->h * 2;
            QCoro::waitFor(c->cevapKaydet(x));
        }
        islem.commit();
    };
    std::vector<double> tum, ders, ayni;
    double yukleme = 0.0;
    double puanlama = 0.0;
    for (auto _ : state) {
        for (std::vector<double>* l : {&tum, &ders, &ayni}) {
            state.PauseTiming();
            if (l != &ayni)
                kaydir(l == &ders);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            k.yukle();
            const auto t1 = std::chrono::steady_clock::now();
            QCoro::waitFor(c->anahtariYenile());
            QCoro::waitFor(c->kagitlariDegerlendir());
            const auto t2 = std::chrono::steady_clock::now();
            const double y = std::chrono::duration<double>(t1 - t0).count();
            const double p = std::chrono::duration<double>(t2 - t1).count();
            l->push_back(p / y);
            if (l == &tum) {
                yukleme += y;
                puanlama += p;
            }
        }
    }
    state.counters["yukleme_s"] = yukleme / double(state.iterations());
    state.counters["puanlama_s"] = puanlama / double(state.iterations());
    state.counters["oran"] = puanlamaMedyan(tum);
    state.counters["oran_ders"] = puanlamaMedyan(ders);
    state.counters["oran_ayni"] = puanlamaMedyan(ayni);
}
BENCHMARK(BM_KagitlariDegerlendir2000)->Unit(benchmark::kMillisecond)->Iterations(7);

namespace {

// One paper of 4 courses of 30 questions scored from its stored answers, on a form whose last
// course is typed (numbers, fractions, intervals, texts that are no number, blanks) or not.
struct TekKagit {
    std::shared_ptr<CevapServis> servis = std::make_shared<CevapServis>();
    KagitEntity kagit;

    explicit TekKagit(bool isYazili)
    {
        CevapServis& c = *servis;
        puanlamaAlanlari(c.optikForm, isYazili);
        c.sinav->g = 4;
        const QStringList anahtarMetinleri = {QStringLiteral("12"), QStringLiteral("3,5"), QStringLiteral("3/4"),
                                              QStringLiteral("[1,5]"), QStringLiteral("-7")};
        const QStringList cevapMetinleri = {QStringLiteral("12"), QStringLiteral("3,5"), QStringLiteral("0,75"),
                                            QStringLiteral("4"), QStringLiteral("-7"), QStringLiteral("13"),
                                            QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("1/2"),
                                            QString()};
        QRandomGenerator r(11);
        for (int64_t d = 1; d <= 4; ++d) {
            const bool yazili = isYazili && d == 4;
            QStringList parcalar;
            for (int64_t q = 1; q <= 30; ++q) {
                auto x = std::make_shared<CevapAnahtariEntity>();
                x->a = d * 100 + q;
                x->d = d;
                x->f = q;
                x->k = 1.0;
                if (yazili) {
                    x->n = anahtarMetinleri[int(r.bounded(anahtarMetinleri.size()))];
                    parcalar << QString(cevapMetinleri[int(r.bounded(cevapMetinleri.size()))]).replace(QLatin1Char(','), QLatin1Char('#'));
                } else {
                    x->h = int64_t(2) << r.bounded(5);
                    parcalar << QString::number(int(r.bounded(6)) - 1);
                }
                c.cevapAnahtarlari.push_back(std::move(x));
            }
            SonucEntity s;
            s.e = d;
            s.f = parcalar.join(QLatin1Char(','));
            kagit.sonuclar.push_back(s);
        }
    }

    // Seconds per paper over n scorings, each from the stored answers text.
    double olc(int n)
    {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            KagitEntity k = kagit;
            QCoro::waitFor(servis->degerlendir(k));
            benchmark::DoNotOptimize(k.sonuclar.front().m);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / double(n);
    }
};

}  // namespace

// A paper with a typed area against a choice-only paper in the same run; "oran" is the median of
// the iterations' ratios.
static void BM_YaziliAlanliKagit(benchmark::State& state)
{
    TekKagit secmeli(false);
    TekKagit yazili(true);
    std::vector<double> oranlar;
    double s = 0.0;
    double y = 0.0;
    for (auto _ : state) {
        const double a = secmeli.olc(200);
        const double b = yazili.olc(200);
        s += a;
        y += b;
        oranlar.push_back(b / a);
    }
    state.counters["secmeli_us"] = s / double(state.iterations()) * 1e6;
    state.counters["yazili_us"] = y / double(state.iterations()) * 1e6;
    state.counters["oran"] = puanlamaMedyan(oranlar);
}
BENCHMARK(BM_YaziliAlanliKagit)->Unit(benchmark::kMillisecond)->Iterations(9);
