// The comparison trees over 20 exams of 500 papers with 8 courses each in a real database,
// against the floor of reading the same paper and result rows by bare prepared statements.
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/sinavlar/gelisim/_hesap/gelisim_data_servis.h"
#include "morvena/view/rapor/sinavlar/net/_hesap/net_data_servis.h"
#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data_servis.h"

#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Together these give 10,000 papers and 80,000 result rows. Both the floor and the measured trees
// grow with them, so changing one alters the absolute times as well as, possibly, the ratios.
constexpr int karsilastirmaBenchSinav = 20;
constexpr int karsilastirmaBenchOgrenci = 500;
constexpr int karsilastirmaBenchDers = 8;

// Fills the one shared Veritabani, so two fixtures must not be alive at once; each benchmark keeps
// its own as a local. Members are destroyed in reverse order after the destructor body, so the
// database is closed before klasor removes its directory.
struct KarsilastirmaBenchKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir klasor;
    std::vector<SinavPtr> sinavlar;
    QString dbYol;

    KarsilastirmaBenchKurulum()
    {
        // The folder has to be set before init(), since the database file is looked up in klasor
        // further down.
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani& db = Veritabani::inst();
        db.init();
        // One transaction spans all inserts. SQLite otherwise commits each insert on its own,
        // which would make the setup very slow.
        SqliteIslem islem(db.baglanti());
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        // The code below reads okul.a, and likewise ders.a, form.a and sinav->a, only after the
        // matching ekle call, as the key of the stored row. Moving a read before its ekle would
        // link rows to the wrong key.
        db.okul().ekle(okul);
        OptikFormEntity form;
        form.f = 2;
        std::vector<int64_t> dersler;
        for (int d = 0; d < karsilastirmaBenchDers; ++d) {
            DersEntity ders;
            ders.c = QStringLiteral("Ders %1").arg(d + 1);
            db.ders().ekle(ders);
            dersler.push_back(ders.a);
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = ders.a;
            a.e = 1;
            a.f = 10;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        // The form goes in only after the loop has given it one field per course.
        db.optikForm().ekle(form);
        // The fixed seed makes every fixture draw the same numbers, so the benchmarks work on
        // equal data and runs can be compared.
        QRandomGenerator r(11);
        for (int s = 0; s < karsilastirmaBenchSinav; ++s) {
            auto sinav = std::make_shared<SinavEntity>();
            sinav->c = QStringLiteral("Deneme %1").arg(s + 1);
            sinav->d = okul.a;
            sinav->e = form.a;
            sinav->g = 4;
            // Adds 0 to 364 steps of 86400 to a fixed start. Insertion order is therefore not the
            // order of l, and two exams may share a value.
            sinav->l = 1767225600 + int64_t(r.bounded(365)) * 86400;
            db.sinav().ekle(*sinav);
            sinavlar.push_back(sinav);
            for (int i = 0; i < karsilastirmaBenchOgrenci; ++i) {
                KagitEntity k;
                k.c = sinav->a;
                // Name, class and number depend on i alone, so the same 500 students recur in all
                // 20 exams.
                k.d = QStringLiteral("Öğrenci %1").arg(i);
                // The remainders by 4 and 5 combine to 20 different classes of 25 students. For i
                // = 7 the text is "12-C": 9 + 3 and the letter two after A.
                k.e = QStringLiteral("%1-%2").arg(9 + i % 4).arg(QChar(u'A' + i % 5));
                k.f = QString::number(i + 1);
                k.k = form.a;
                for (int64_t d : dersler) {
                    SonucEntity sn;
                    sn.c = sinav->a;
                    sn.e = d;
                    // bounded() excludes its upper limit, so g is 0 to 10 and h is 0 to 10 - g.
                    // The argument for h is at least 1, and g, h and k always add up to 10. With g
                    // = 6 and h = 3, k is 1 and l is 6 - 0.75 = 5.25.
                    sn.g = r.bounded(11);
                    sn.h = r.bounded(int(11 - sn.g));
                    sn.k = 10 - sn.g - sn.h;
                    sn.l = double(sn.g) - double(sn.h) / 4.0;
                    sn.m = sn.l;
                    // Ten entries, as many as g, h and k add up to, but the same text in every row
                    // whatever the three counts are.
                    sn.f = QStringLiteral("-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
                    k.sonuclar.push_back(sn);
                }
                db.kagit().ekle(k);
            }
        }
        // Must come before any call of ciplakOku(), whose separate connection sees committed rows
        // only.
        islem.commit();
        // Takes the first file that is not one of SQLite's side files; the isEmpty() test keeps
        // later files from replacing it.
        for (const QString& f : QDir(klasor.path()).entryList(QDir::Files))
            if (!f.endsWith(QLatin1String("-journal")) && !f.endsWith(QLatin1String("-wal")) &&
                !f.endsWith(QLatin1String("-shm")) && dbYol.isEmpty())
                dbYol = klasor.filePath(f);
    }
    ~KarsilastirmaBenchKurulum() { Veritabani::inst().kapat(); }

    // The floor: every paper and result row of the exams through bare prepared statements.
    void ciplakOku() const
    {
        sqlite3* db = nullptr;
        // Opening, preparing and closing happen in every call, so their cost is part of the floor.
        sqlite3_open_v2(dbYol.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        int64_t hucre = 0;
        for (const char* sql : {"SELECT * FROM d WHERE c = ?", "SELECT * FROM s WHERE c = ?"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            for (const SinavPtr& s : sinavlar) {
                // Each statement is prepared once and run again for each exam, with the exam's key
                // as its parameter.
                sqlite3_bind_int64(st, 1, s->a);
                while (sqlite3_step(st) == SQLITE_ROW)
                    for (int i = 0; i < sqlite3_column_count(st); ++i) {
                        // Reading as text makes SQLite convert numeric columns too, so the floor
                        // pays for every cell and not just for stepping over rows.
                        benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                        ++hucre;
                    }
                // SQLite refuses a new binding on a statement that has been stepped and not reset,
                // so without this the next exam's key would not be taken.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(hucre);
    }

    // Builds a fresh service on each call and returns it once init() has finished, so callers can
    // use it at once. The benchmarks call it before their loop for the shared instance, and the
    // net benchmark calls it again inside the loop to time the load.
    std::shared_ptr<KarsilastirmaServis> yukle() const
    {
        auto k = std::make_shared<KarsilastirmaServis>(KarsilastirmaServis::Kaynaklar{
            std::make_shared<KagitServis>(), [] { return std::make_unique<CevapServis>(); }, {}});
        // Blocks by running a nested event loop until the coroutine completes.
        QCoro::waitFor(k->init(sinavlar));
        return k;
    }
};

// Returns the seconds f takes. The steady clock does not jump when the system time is adjusted.
double karsilastirmaBenchSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}

// The net tree grouped by class and ungrouped, each divided by the floor of the same run (aim:
// at most 1); the load of the comparison service beside them.
static void BM_NetDataServis(benchmark::State& state)
{
    KarsilastirmaBenchKurulum k;
    // Loaded outside the loop, so the tree times below leave the load out. Declared after k, it is
    // also released before k closes the database.
    std::shared_ptr<KarsilastirmaServis> servis = k.yukle();
    double taban = 0, gruplu = 0, grupsuz = 0, init = 0;
    for (auto _ : state) {
        // The floor is timed in every iteration next to the trees, so a slow phase of the machine
        // tends to affect both sides of the ratio.
        taban += karsilastirmaBenchSure([&] { k.ciplakOku(); });
        gruplu += karsilastirmaBenchSure([&] {
            // The data service is new in each timed call, so nothing it keeps from an earlier call
            // can shorten this one.
            sinavlar::net::NetDataServis d(servis);
            benchmark::DoNotOptimize(QCoro::waitFor(d.getData(true, true, true, QStringLiteral("2"))));
        });
        grupsuz += karsilastirmaBenchSure([&] {
            sinavlar::net::NetDataServis d(servis);
            benchmark::DoNotOptimize(QCoro::waitFor(d.getData(true, false, true, QStringLiteral("3"))));
        });
        // The loaded service is a temporary, so its release is timed along with its load.
        init += karsilastirmaBenchSure([&] { benchmark::DoNotOptimize(k.yukle()); });
    }
    const double n = double(state.iterations());
    state.counters["taban_s"] = taban / n;
    // Sums are passed, not averages: both cover the same iterations, so the count cancels out in a
    // ratio.
    oranYaz(state, "net_gruplu_oran", gruplu, taban, 1.0);
    oranYaz(state, "net_grupsuz_oran", grupsuz, taban, 1.0);
    state.counters["init_s"] = init / n;
    // The load is reported as a plain counter without an aim; a zero floor gives 0 instead of a
    // division by zero.
    state.counters["init_oran"] = taban > 0 ? init / taban : 0;
}
// The time the library itself reports covers floor, both trees and the load together, so the
// counters are the figures to read.
BENCHMARK(BM_NetDataServis)->Unit(benchmark::kMillisecond)->Iterations(3);

// The student tree grouped by class and ungrouped (then all 500 students of a course in one
// class node), each divided by the same floor (aim: at most 1).
static void BM_OgrenciOrtalamaDataServis(benchmark::State& state)
{
    KarsilastirmaBenchKurulum k;
    // One loaded service feeds both groupings; only the data service on top of it is rebuilt per
    // call.
    std::shared_ptr<KarsilastirmaServis> servis = k.yukle();
    double taban = 0, gruplu = 0, grupsuz = 0;
    for (auto _ : state) {
        taban += karsilastirmaBenchSure([&] { k.ciplakOku(); });
        gruplu += karsilastirmaBenchSure([&] {
            sinavlar::ogrenci::OgrenciOrtalamaDataServis d(servis);
            benchmark::DoNotOptimize(QCoro::waitFor(d.getData(true, true, true, QStringLiteral("2"))));
        });
        grupsuz += karsilastirmaBenchSure([&] {
            sinavlar::ogrenci::OgrenciOrtalamaDataServis d(servis);
            benchmark::DoNotOptimize(QCoro::waitFor(d.getData(true, false, true, QStringLiteral("2"))));
        });
    }
    const double n = double(state.iterations());
    // The average floor in seconds, which turns the ratios below back into absolute times.
    state.counters["taban_s"] = taban / n;
    oranYaz(state, "ogrenci_gruplu_oran", gruplu, taban, 1.0);
    oranYaz(state, "ogrenci_grupsuz_oran", grupsuz, taban, 1.0);
}
BENCHMARK(BM_OgrenciOrtalamaDataServis)->Unit(benchmark::kMillisecond)->Iterations(3);

// The progress tree grouped by class and ungrouped (then one group of 500 students), each
// divided by the same floor (aim: at most 1).
static void BM_GelisimDataServis(benchmark::State& state)
{
    KarsilastirmaBenchKurulum k;
    // Loaded before the loop, so the ratios cover building the tree and not reading the papers.
    std::shared_ptr<KarsilastirmaServis> servis = k.yukle();
    double taban = 0, gruplu = 0, grupsuz = 0;
    for (auto _ : state) {
        taban += karsilastirmaBenchSure([&] { k.ciplakOku(); });
        gruplu += karsilastirmaBenchSure([&] {
            sinavlar::gelisim::GelisimDataServis d(servis);
            benchmark::DoNotOptimize(QCoro::waitFor(d.getData(true, true, QStringLiteral("2"))));
        });
        grupsuz += karsilastirmaBenchSure([&] {
            sinavlar::gelisim::GelisimDataServis d(servis);
            // The sort argument differs from the grouped call above, so the two ratios differ in
            // more than the grouping.
            benchmark::DoNotOptimize(QCoro::waitFor(d.getData(true, false, QStringLiteral("3"))));
        });
    }
    const double n = double(state.iterations());
    state.counters["taban_s"] = taban / n;
    oranYaz(state, "gelisim_gruplu_oran", gruplu, taban, 1.0);
    oranYaz(state, "gelisim_grupsuz_oran", grupsuz, taban, 1.0);
}
BENCHMARK(BM_GelisimDataServis)->Unit(benchmark::kMillisecond)->Iterations(3);
