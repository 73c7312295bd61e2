/*
 * Measures what KagitServis::setSinav() costs next to plain database reads of the same exam. A
 * setup object fills a temporary database once, outside the loop; each iteration then runs the
 * bare queries through hamOku() and loads the exam into a new service. Three clock readings bound
 * the two spans, the middle one ending the first and starting the second. The ratio is only
 * reported as a counter; no limit is set on it here.
 */
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "destek/test_ayar_ortami.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace {

// 20,000 students in 10 schools; one exam of 2,000 papers with 4 course results of 30 answers.
struct KagitServisKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir veritabanlari;
    SinavPtr sinav = std::make_shared<SinavEntity>();

    KagitServisKurulum()
    {
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        // Everything up to commit() is one transaction, which spares the setup a separate SQLite
        // transaction for each of the thousands of inserts.
        SqliteIslem islem(Veritabani::inst().baglanti());
        std::vector<int64_t> okullar;
        for (int i = 0; i < 10; ++i) {
            OkulEntity okul;
            okul.c = QStringLiteral("Okul %1").arg(i);
            Veritabani::inst().okul().ekle(okul);
            okullar.push_back(okul.a);
        }
        std::vector<OgrenciEntity> ogrenciler(20000);
        for (int i = 0; i < 20000; ++i) {
            // School 0 gets students 0, 10, 20 and so on, 2,000 in all. The exam is given that
            // school, and paper i is named and numbered i * 10, so each paper has its student
            // there: paper 3 carries 30, and 30 % 10 = 0.
            ogrenciler[i].c = okullar[i % 10];
            ogrenciler[i].d = QStringLiteral("Öğrenci %1").arg(i);
            ogrenciler[i].e = i;
            ogrenciler[i].f = QStringLiteral("9-%1").arg(QChar(u'A' + i % 5));
        }
        Veritabani::inst().ogrenci().ekleToplu(ogrenciler);
        OptikFormEntity form;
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
        Veritabani::inst().optikForm().ekle(form);
        // Set by hand, as the exam itself is not inserted; the papers and results carry this
        // value, hamOku() filters on it, and setSinav() is handed the object.
        sinav->a = 777;
        sinav->d = okullar[0];
        sinav->e = form.a;
        QStringList cevaplar;
        for (int q = 0; q < 30; ++q)
            cevaplar << QString::number(q % 5);
        for (int i = 0; i < 2000; ++i) {
            KagitEntity kagit;
            kagit.c = sinav->a;
            kagit.d = QStringLiteral("Öğrenci %1").arg(i * 10);
            kagit.f = QString::number(i * 10);
            for (int64_t d = 1; d <= 4; ++d) {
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
    // Closes the database while its temporary directory still exists, as members are destroyed
    // only after this body.
    ~KagitServisKurulum() { Veritabani::inst().kapat(); }

    // The same rows through bare prepared statements, nothing built from them.
    void hamOku() const
    {
        SqliteBaglanti& b = Veritabani::inst().baglanti();
        benchmark::DoNotOptimize(b.sorgula("SELECT * FROM d WHERE c=?", {SqlDeger(sinav->a)}));
        benchmark::DoNotOptimize(b.sorgula("SELECT * FROM s WHERE c=?", {SqlDeger(sinav->a)}));
        benchmark::DoNotOptimize(b.sorgula("SELECT * FROM f"));
        benchmark::DoNotOptimize(b.sorgula("SELECT COUNT(*) FROM g"));
    }
};

}  // namespace

// Loading the working set against reading its rows bare in the same run; "oran" is the ratio.
static void BM_KagitServisSetSinav(benchmark::State& state)
{
    KagitServisKurulum k;
    double servis = 0.0;
    double ham = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        k.hamOku();
        const auto t1 = std::chrono::steady_clock::now();
        // A new service each time, so that nothing held by the one before can shorten this load;
        // its construction falls inside the measured span.
        auto ks = std::make_shared<KagitServis>();
        QCoro::waitFor(ks->setSinav(k.sinav, nullptr, true));
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ks->kagitlar.size());
        ham += std::chrono::duration<double>(t1 - t0).count();
        servis += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ham_s"] = ham / double(state.iterations());
    state.counters["servis_s"] = servis / double(state.iterations());
    state.counters["oran"] = ham > 0.0 ? servis / ham : 0.0;
}
BENCHMARK(BM_KagitServisSetSinav)->Unit(benchmark::kMillisecond)->Iterations(5);
