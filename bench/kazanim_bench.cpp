// Importing a 1,000-outcome workbook (20 groups) into empty outcome and group tables, against a
// floor of reading the same workbook and inserting the same rows with bare prepared statements in
// one transaction.
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "morvena/view/kazanim/kazanim_excel.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/test_ayar_ortami.h"

#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// With 20 groups, each group gets 50 outcomes. The check after the import loop compares the table
// against this number.
constexpr int kazanimSayisi = 1000;
constexpr int grupSayisi = 20;

// Holds the database and the workbook for both benchmarks. The destructor closes the database
// before the members go, and with them the temporary directory.
struct KazanimBenchOrtam {
    KazanimBenchOrtam()
    {
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
        Veritabani::inst().init();
        // The sheet starts with an empty row followed by the headings, so the outcomes begin in
        // the third row.
        ExcelSayfa sayfa{QStringLiteral("Kazanımlar"), {{QString(), QString(), QString()}}};
        sayfa.satirlar << QStringList{QStringLiteral("No"), QStringLiteral("Kazanım"), QStringLiteral("Grup")};
        // The remainder names the groups "Ünite 0" to "Ünite 19"; outcome 20 falls into "Ünite 0".
        for (int i = 1; i <= kazanimSayisi; ++i)
            sayfa.satirlar << QStringList{QString::number(i),
                                          QStringLiteral("Öğrenci %1. kazanımın gerektirdiği beceriyi gösterir").arg(i),
                                          QStringLiteral("Ünite %1").arg(i % grupSayisi)};
        // Kept as bytes in memory and built once, so writing the workbook is in neither
        // measurement.
        kitap = ExcelOkuyucu::kaydetCokluSayfali({sayfa}).value_or(QByteArray());
    }
    ~KazanimBenchOrtam() { Veritabani::inst().kapat(); }

    // Run with the timer paused before every iteration. Without it, rows would pile up, the count
    // check would fail and the floor, which numbers from 1 each time, would meet its own earlier
    // ids.
    static void bosalt()
    {
        SqliteBaglanti& b = Veritabani::inst().baglanti();
        b.calistir("DELETE FROM e");
        b.calistir("DELETE FROM y");
    }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    QByteArray kitap;
};

KazanimBenchOrtam& ortam()
{
    // Created on first use, shared by both benchmarks and destroyed at program exit.
    static KazanimBenchOrtam o;
    return o;
}

void BM_KazanimExcelIceAktar(benchmark::State& state)
{
    KazanimBenchOrtam& o = ortam();
    for (auto _ : state) {
        state.PauseTiming();
        KazanimBenchOrtam::bosalt();
        state.ResumeTiming();
        const auto sayfalar = ExcelOkuyucu::oku(o.kitap, 1).sayfalar;
        // Starts empty in each iteration, matching the emptied group table.
        std::vector<KazanimGrupEntity> gruplar;
        benchmark::DoNotOptimize(KazanimExcel::iceAktar(*sayfalar, gruplar));
    }
    // Every iteration empties the tables first, so this checks the rows of the last one.
    if (Veritabani::inst().kazanim().kayitSayisi() != kazanimSayisi)
        state.SkipWithError("not every outcome was imported");
}
BENCHMARK(BM_KazanimExcelIceAktar)->Unit(benchmark::kMillisecond);

void BM_KazanimExcelTaban(benchmark::State& state)
{
    KazanimBenchOrtam& o = ortam();
    // The raw handle of the same connection the application uses, so both sides run under the same
    // connection settings.
    sqlite3* db = Veritabani::inst().baglanti().ham();
    for (auto _ : state) {
        state.PauseTiming();
        KazanimBenchOrtam::bosalt();
        state.ResumeTiming();
        // The same read as in the import benchmark, so the two differ only in what happens to the
        // rows.
        const auto sayfalar = ExcelOkuyucu::oku(o.kitap, 1).sayfalar;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* grup = nullptr;
        sqlite3_stmt* kazanim = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO y (a, b, c) VALUES (?, 0, ?)", -1, &grup, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO e (a, b, c, d) VALUES (?, 0, ?, ?)", -1, &kazanim, nullptr);
        QHash<QString, int64_t> gruplar;
        int64_t id = 1;
        for (const QStringList& satir : (*sayfalar)[0].satirlar) {
            // Drops the empty row and the headings: toLongLong() gives 0 for text that is no
            // number. The size test comes first because the columns are indexed after it.
            if (satir.size() < 3 || satir[0].toLongLong() < 1)
                continue;
            // operator[] adds an unknown group with 0, and ids start at 1, so 0 means not yet
            // inserted. Groups and outcomes share one counter: the first row takes 1 for its group
            // and 2 for itself, the second 3 and 4. Row 21 finds "Ünite 1" again and reuses 1.
            int64_t& g = gruplar[satir[2]];
            if (g == 0) {
                g = id++;
                const QByteArray ad = satir[2].toUtf8();
                sqlite3_bind_int64(grup, 1, g);
                // SQLite takes its own copy, since the binding stays after the reset while the
                // byte array ends with this block.
                sqlite3_bind_text(grup, 2, ad.constData(), int(ad.size()), SQLITE_TRANSIENT);
                sqlite3_step(grup);
                sqlite3_reset(grup);
            }
            const QByteArray metin = satir[1].toUtf8();
            sqlite3_bind_int64(kazanim, 1, id++);
            sqlite3_bind_text(kazanim, 2, metin.constData(), int(metin.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(kazanim, 3, g);
            sqlite3_step(kazanim);
            sqlite3_reset(kazanim);
        }
        sqlite3_finalize(grup);
        sqlite3_finalize(kazanim);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_KazanimExcelTaban)->Unit(benchmark::kMillisecond);

}
