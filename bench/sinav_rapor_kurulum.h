/*
 * Fills a temporary database with an exam once, then times a report class given as a template
 * argument on it. The setup object must live as long as the measurement, since it holds the
 * folder, the exam and the path of the database file. Each iteration times three things in turn:
 * the raw read of the exam's rows, a rebuild of the report on a loaded service, and a load
 * followed by a build. The last two are reported as ratios to the first, which makes the figures
 * less dependent on the machine.
 */
#pragma once

// The exam of the report benches: 2,000 papers, 10 courses of 10 questions, 30 classes in a real
// database, the bare-read floor and the ratio measurement of one report type.
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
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

namespace sinav_rapor_bench {

// 2,000 papers, 10 courses of 10 questions each, 30 classes; results stored already scored.
struct SinavRaporKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir klasor;
    SinavPtr sinav = std::make_shared<SinavEntity>();
    QString dbYol;

    SinavRaporKurulum()
    {
        // The folder, the id state and the device number are all set before init, so the database
        // opens in the temporary folder.
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        Veritabani::inst().okul().ekle(okul);
        OptikFormEntity form;
        form.f = 2;
        for (int64_t d = 1; d <= 10; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = 10;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        Veritabani::inst().optikForm().ekle(form);
        sinav->c = QStringLiteral("Deneme");
        sinav->d = okul.a;
        sinav->e = form.a;
        sinav->g = 4;
        // The exam is stored after the school and the form, whose ids it carries, and before the
        // papers, which carry its own id.
        Veritabani::inst().sinav().ekle(*sinav);
        QRandomGenerator r(7);
        // One transaction spans all the papers and their 20,000 results, and they are committed
        // together below.
        SqliteIslem islem(Veritabani::inst().baglanti());
        for (int i = 0; i < 2000; ++i) {
            KagitEntity k;
            k.c = sinav->a;
            k.d = QStringLiteral("Öğrenci %1").arg(i);
            k.e = QStringLiteral("%1-A").arg(i % 30 + 1);
            k.f = QString::number(i + 1);
            for (int64_t d = 1; d <= 10; ++d) {
                SonucEntity s;
                s.c = sinav->a;
                s.e = d;
                // The three counts always add up to the 10 questions. The upper bound is
                // exclusive, so with g = 6, h is 0 to 4; h = 2 leaves k = 2, l = 6 - 0.5 = 5.5 and
                // m = 55. With g = 10 the bound is 1 and h is 0.
                s.g = r.bounded(11);
                s.h = r.bounded(int(11 - s.g));
                s.k = 10 - s.g - s.h;
                s.l = double(s.g) - double(s.h) / 4.0;
                s.m = s.l * 10;
                // The answer text is the same in every row and is not what the counts were made
                // from, so scoring these papers again would not give the stored results.
                s.f = QStringLiteral("-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
                k.sonuclar.push_back(s);
            }
            Veritabani::inst().kagit().ekle(k);
        }
        islem.commit();
        // Finds the database by looking in the folder, not by a fixed name. SQLite's side files
        // are passed over and the first other file is kept.
        for (const QString& f : QDir(klasor.path()).entryList(QDir::Files))
            if (!f.endsWith(QLatin1String("-journal")) && !f.endsWith(QLatin1String("-wal")) &&
                !f.endsWith(QLatin1String("-shm")) && dbYol.isEmpty())
                dbYol = klasor.filePath(f);
    }
    ~SinavRaporKurulum() { Veritabani::inst().kapat(); }

    // The floor: every paper and result row of the exam through bare prepared statements.
    void ciplakOku() const
    {
        // Opens its own read-only connection on each call, so opening, preparing and closing are
        // part of the floor.
        sqlite3* db = nullptr;
        sqlite3_open_v2(dbYol.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        int64_t hucre = 0;
        for (const char* sql : {"SELECT * FROM d WHERE c = ?", "SELECT * FROM s WHERE c = ?"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_bind_int64(st, 1, sinav->a);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    // Reading each cell as text makes SQLite convert numbers as well, so every
                    // column costs something.
                    benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                    ++hucre;
                }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(hucre);
    }
};

inline double sure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// R must be constructible from a shared paper service and offer an awaitable setIcerik.
template <class R>
void olc(benchmark::State& state)
{
    SinavRaporKurulum k;
    auto servis = std::make_shared<KagitServis>();
    QCoro::waitFor(servis->setSinav(k.sinav));
    R rapor(servis);
    double taban = 0, yenile = 0, yukleVeYenile = 0;
    for (auto _ : state) {
        taban += sure([&] { k.ciplakOku(); });
        // The same report object is filled again each time on a service loaded before the loop, so
        // this is the cost of a refresh without loading.
        yenile += sure([&] { QCoro::waitFor(rapor.setIcerik()); });
        // Service and report are new here and are destroyed inside the lambda, so their
        // destruction is timed as well.
        yukleVeYenile += sure([&] {
            auto s = std::make_shared<KagitServis>();
            QCoro::waitFor(s->setSinav(k.sinav));
            R r(s);
            QCoro::waitFor(r.setIcerik());
        });
    }
    const double n = double(state.iterations());
    state.counters["taban_s"] = taban / n;
    // The load and build together are allowed twice the ratio of the refresh alone, 6 against 3.
    oranYaz(state, "setIcerik_oran", yenile, taban, 3.0);
    oranYaz(state, "yukle_setIcerik_oran", yukleVeYenile, taban, 6.0);
}

}  // namespace sinav_rapor_bench
