// The store step of an online exam (every key, paper and result stamped again, then the check
// for uncounted papers) against bare prepared-statement updates of the same rows in one
// transaction, in the same run.

#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "destek/test_ayar_ortami.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

// These give 10 × 12 = 120 key entries, 1,000 papers and 1,000 × 10 = 10,000 results.
constexpr int onlineBenchDers = 10;
constexpr int onlineBenchSoru = 12;
constexpr int onlineBenchKagit = 1000;

// One school of 1,000 students, a form of 10 courses × 12 questions, the exam's 120 key entries
// and one scored paper per student with 10 results.
struct OnlineSinavKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir klasor;
    std::shared_ptr<SinavEntity> sinav = std::make_shared<SinavEntity>();

    OnlineSinavKurulum()
    {
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani& vt = Veritabani::inst();
        vt.init();
        // The hook is replaced by a coroutine that returns true at once, so a call through it adds
        // no waiting to the measured step. The destructor clears it again.
        GenelAyar::inst().esitlemeFonksiyonu = [](int, bool) -> QCoro::Task<bool> { co_return true; };
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        vt.okul().ekle(okul);
        std::vector<OgrenciEntity> ogrenciler(onlineBenchKagit);
        for (int i = 0; i < onlineBenchKagit; ++i) {
            ogrenciler[i].c = okul.a;
            ogrenciler[i].d = QStringLiteral("Öğrenci %1").arg(i);
            ogrenciler[i].e = i + 1;
            ogrenciler[i].m = 1000 + i;
        }
        vt.ogrenci().ekleToplu(ogrenciler);
        OptikFormEntity form;
        form.f = 2;
        for (int64_t d = 1; d <= onlineBenchDers; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = onlineBenchSoru;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        vt.optikForm().ekle(form);
        sinav->c = QStringLiteral("Deneme");
        sinav->d = okul.a;
        sinav->e = form.a;
        sinav->m = 1;
        vt.sinav().ekle(*sinav);
        std::vector<CevapAnahtariEntity> anahtarlar;
        // One key entry is made for each course and question, both counted from 1, and all of them
        // have the same answer. They are stored in one bulk call after the exam, whose id they
        // need.
        for (int d = 1; d <= onlineBenchDers; ++d)
            for (int q = 1; q <= onlineBenchSoru; ++q) {
                CevapAnahtariEntity a;
                a.c = sinav->a;
                a.d = d;
                a.f = q;
                a.g = q;
                a.h = 1;
                a.k = 1;
                anahtarlar.push_back(a);
            }
        vt.cevapAnahtari().ekleToplu(anahtarlar);
        std::vector<KagitEntity> kagitlar(onlineBenchKagit);
        for (int i = 0; i < onlineBenchKagit; ++i) {
            KagitEntity& k = kagitlar[i];
            k.c = sinav->a;
            k.d = ogrenciler[i].d;
            // Paper i carries the name and the number i + 1 of student i, so each paper belongs to
            // a stored student.
            k.f = QString::number(i + 1);
            for (int d = 1; d <= onlineBenchDers; ++d) {
                SonucEntity s;
                // The exam's id is written on the result too, because the floor selects the rows
                // of table s by that column.
                s.c = sinav->a;
                s.e = d;
                // The text has twelve entries, one per question, and has to be changed by hand
                // together with onlineBenchSoru. The counts below add up to the same twelve: 3 + 7
                // + 2.
                s.f = QStringLiteral("0,1,2,3,4,0,1,2,3,4,-1,-1");
                s.g = 3;
                s.h = 7;
                s.k = 2;
                k.sonuclar.push_back(s);
            }
        }
        vt.kagit().ekleToplu(kagitlar);
    }
    ~OnlineSinavKurulum()
    {
        GenelAyar::inst().esitlemeFonksiyonu = {};
        Veritabani::inst().kapat();
    }
};

OnlineSinavKurulum& onlineSinavKurulum()
{
    // The setup is built on first use and shared by the benchmarks in this file. They change the
    // stamps but not the number of rows, so each finds the same amount of work.
    static OnlineSinavKurulum k;
    return k;
}

void onlineBenchCalistir(sqlite3* db, const char* sql)
{
    char* hata = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        // The message is copied before sqlite3_free() releases it. SQLite may leave the pointer
        // null, hence the fallback text.
        const std::string m = hata ? hata : "sqlite";
        sqlite3_free(hata);
        throw std::runtime_error(m);
    }
}

// Reads the exam's rows of one table and writes each back whole with a new stamp through one
// prepared statement.
void onlineBenchTabloYenile(sqlite3* db, const std::string& tablo, const std::string& kosul, int64_t sinav, int64_t zaman)
{
    sqlite3_stmt* sec = nullptr;
    // The table name and the condition go into the SQL as they are, and the condition has to
    // contain exactly one placeholder, which receives the exam's id.
    const std::string secSql = "SELECT * FROM " + tablo + " WHERE " + kosul;
    sqlite3_prepare_v2(db, secSql.c_str(), -1, &sec, nullptr);
    sqlite3_bind_int64(sec, 1, sinav);
    const int n = sqlite3_column_count(sec);
    // The column list comes from the SELECT, so the same code serves all four tables. Column 0 has
    // to be the key a and is left out of SET. A table with columns a, b, c gives "UPDATE t SET
    // b=?, c=? WHERE a=?".
    std::string guncelle = "UPDATE " + tablo + " SET ";
    for (int i = 1; i < n; ++i)
        guncelle += std::string(i > 1 ? ", " : "") + sqlite3_column_name(sec, i) + "=?";
    guncelle += " WHERE a=?";
    sqlite3_stmt* yaz = nullptr;
    sqlite3_prepare_v2(db, guncelle.c_str(), -1, &yaz, nullptr);
    while (sqlite3_step(sec) == SQLITE_ROW) {
        // A statement that has been stepped refuses new bindings until it is reset. In the first
        // round the reset has no effect.
        sqlite3_reset(yaz);
        for (int i = 1; i < n; ++i) {
            if (std::string(sqlite3_column_name(sec, i)) == "b")
                sqlite3_bind_int64(yaz, i, zaman);
            else
                sqlite3_bind_value(yaz, i, sqlite3_column_value(sec, i));
        }
        // The n - 1 columns take placeholders 1 to n - 1, so the key in the WHERE clause is number
        // n.
        sqlite3_bind_int64(yaz, n, sqlite3_column_int64(sec, 0));
        if (sqlite3_step(yaz) != SQLITE_DONE)
            throw std::runtime_error("update failed");
    }
    sqlite3_finalize(yaz);
    sqlite3_finalize(sec);
}

void BM_OnlineSinavKayit(benchmark::State& state)
{
    OnlineSinavKurulum& k = onlineSinavKurulum();
    for (auto _ : state) {
        OnlineSinavHelper h(k.sinav);
        auto t = h._sinavGuncelle();
        if (!QCoro::waitFor(t))
            state.SkipWithError("store step failed");
    }
    // The counter gives 120 + 1,000 × 11 = 11,120 rows: keys, papers and results, without the
    // exam's own row.
    state.counters["satir"] = double(onlineBenchDers * onlineBenchSoru + onlineBenchKagit * (1 + onlineBenchDers));
}
BENCHMARK(BM_OnlineSinavKayit)->Unit(benchmark::kMillisecond);

// The writes alone, without the check for uncounted papers.
void BM_OnlineSinavKayitYazma(benchmark::State& state)
{
    OnlineSinavKurulum& k = onlineSinavKurulum();
    for (auto _ : state) {
        // A new helper is made in every iteration, as in BM_OnlineSinavKayit, so the two times
        // differ by what _sinavGuncelle() does beyond _kayitlariYenile().
        OnlineSinavHelper h(k.sinav);
        if (!h._kayitlariYenile())
            state.SkipWithError("store step failed");
    }
}
BENCHMARK(BM_OnlineSinavKayitYazma)->Unit(benchmark::kMillisecond);

void BM_OnlineSinavKayitYalin(benchmark::State& state)
{
    OnlineSinavKurulum& k = onlineSinavKurulum();
    // The handle is fetched after onlineSinavKurulum(), because that call opens the database.
    sqlite3* db = Veritabani::inst().baglanti().ham();
    int64_t zaman = 1700000000000;
    for (auto _ : state) {
        // The stamp grows in each iteration, so every round writes a value that differs from the
        // previous one.
        ++zaman;
        // One transaction covers the four tables. Without it SQLite would commit each update
        // separately and the floor would mostly measure commits.
        onlineBenchCalistir(db, "BEGIN");
        // Table m holds the exam itself and is selected by its key; the other three tables refer
        // to the exam in column c.
        onlineBenchTabloYenile(db, "m", "a=?", k.sinav->a, zaman);
        onlineBenchTabloYenile(db, "a", "c=?", k.sinav->a, zaman);
        onlineBenchTabloYenile(db, "d", "c=?", k.sinav->a, zaman);
        onlineBenchTabloYenile(db, "s", "c=?", k.sinav->a, zaman);
        onlineBenchCalistir(db, "COMMIT");
    }
}
BENCHMARK(BM_OnlineSinavKayitYalin)->Unit(benchmark::kMillisecond);

}  // namespace
