/*
 * Compares the cost of inserting 10,000 rows through the table base with the cost of the same
 * insert written straight against SQLite. Both runs use the same schema and the same generated
 * rows, each in a database file of its own in a temporary folder. Every iteration empties the
 * table and builds its rows with the clock paused, so only the insert is timed. The raw run is the
 * floor to read the table base's time against.
 */
#include "morvenamodel/tablo/sqlite_tablo_base.h"

#include "arayuz/core/entity_base.h"
#include "arayuz/io/helper/uniq_id_helper.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int satirSayisi = 10000;

class Sonuc : public EntityBase<Sonuc> {
public:
    int64_t c = 0;
    int64_t d = 0;
    QString f;
    double l = 0;
};

class SonucTablo : public SqliteTabloBase<Sonuc> {
public:
    explicit SonucTablo(SqliteBaglanti& db) : SqliteTabloBase(db, "s") {}
    // The keys must match the column names in tabloSql; a and b come from the base class, the rest
    // from Sonuc.
    SqlMap toMap(const Sonuc& k) const override
    {
        SqlMap m;
        m.reserve(6);
        m.ekle("a", k.a);
        m.ekle("b", k.b);
        m.ekle("c", k.c);
        m.ekle("d", k.d);
        m.ekle("f", k.f);
        m.ekle("l", k.l);
        return m;
    }
    Sonuc getFromSqlMap(const SqlMap&) const override { return {}; }
};

// Column f is declared INTEGER but receives text: SQLite's affinity keeps a text that is no number
// as text.
const char* tabloSql = "CREATE TABLE s (a INTEGER PRIMARY KEY, b INTEGER, c INTEGER NOT NULL, d INTEGER NOT NULL, "
                       "f INTEGER NOT NULL, l REAL NOT NULL)";

std::vector<Sonuc> kayitlar()
{
    std::vector<Sonuc> v(satirSayisi);
    for (int i = 0; i < satirSayisi; ++i) {
        // Row 85 gets c = 2, d = 1 and l = 21.25; c thus takes 250 values of 40 rows each.
        v[size_t(i)].c = i / 40;
        v[size_t(i)].d = i % 7;
        v[size_t(i)].f = QStringLiteral("ABCDE ABCDE ABCDE %1").arg(i);
        v[size_t(i)].l = i * 0.25;
    }
    return v;
}

}  // namespace

// 10,000 new rows through the table base: stamps, new ids, statement texts, one batch.
static void BM_TabloBaseEkleToplu(benchmark::State& state)
{
    QTemporaryDir klasor;
    SqliteBaglanti db;
    db.acHam(klasor.filePath("b.db"));
    db.calistir(tabloSql);
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
    SonucTablo tablo(db);
    for (auto _ : state) {
        state.PauseTiming();
        db.calistir("DELETE FROM s");
        auto liste = kayitlar();
        state.ResumeTiming();
        tablo.ekleToplu(liste);
    }
    state.SetItemsProcessed(state.iterations() * satirSayisi);
}
BENCHMARK(BM_TabloBaseEkleToplu)->Unit(benchmark::kMillisecond);

// The same rows with one prepared statement in one transaction.
static void BM_HazirIfadeEkle(benchmark::State& state)
{
    QTemporaryDir klasor;
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(klasor.filePath("h.db")).constData(), &db);
    sqlite3_exec(db, tabloSql, nullptr, nullptr, nullptr);
    int64_t id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM s", nullptr, nullptr, nullptr);
        auto liste = kayitlar();
        state.ResumeTiming();
        // Without the explicit transaction every insert would commit on its own, and the commits
        // would dominate the time.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO s (a, b, c, d, f, l) VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (const Sonuc& k : liste) {
            sqlite3_bind_int64(st, 1, id++);
            sqlite3_bind_int64(st, 2, 1700000000);
            sqlite3_bind_int64(st, 3, k.c);
            sqlite3_bind_int64(st, 4, k.d);
            // The length is in bytes, two per UTF-16 unit.
            sqlite3_bind_text16(st, 5, k.f.utf16(), int(k.f.size() * 2), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 6, k.l);
            sqlite3_step(st);
            // A stepped statement must be reset before its parameters can be bound again.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * satirSayisi);
}
BENCHMARK(BM_HazirIfadeEkle)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
