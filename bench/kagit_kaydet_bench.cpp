/*
 * Times KagitServis::kaydet on 2,000 papers against bare SQLite inserts of equally built papers,
 * and reports both times and their ratio. The fixture opens a database in a temporary folder,
 * stores a school, its students and a form, and makes a new exam with its answer key on demand. An
 * iteration first evaluates one set of papers, turns them into column maps and times just their
 * inserts. It then makes a second exam and times kaydet paper by paper. Both halves write to the
 * same database, so the floor's rows are already there when the service runs.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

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

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace {

// Used for students and papers alike, so each paper has a student to match.
constexpr int kagitKaydetAdet = 2000;

// 2,000 students of one school, a course form of 4 courses × 30 questions and its exams, every
// key entered; papers typed for the students, so no dialog opens.
struct KagitKaydetKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir veritabanlari;
    int64_t okulId = 0;
    int64_t formId = 0;
    QString cevaplar;

    KagitKaydetKurulum()
    {
        // Folder and device number source are in place before init opens the database.
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        // Manual synchronisation: the change events stay quiet.
        GenelAyar::inst().esitlemeFonksiyonu = [](int, bool) -> QCoro::Task<bool> { co_return true; };
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        Veritabani::inst().okul().ekle(okul);
        // The id is read after ekle, which fills it in; the students and the exams refer to it.
        okulId = okul.a;
        std::vector<OgrenciEntity> ogrenciler(kagitKaydetAdet);
        for (int i = 0; i < kagitKaydetAdet; ++i) {
            ogrenciler[i].c = okulId;
            ogrenciler[i].d = QStringLiteral("Öğrenci %1").arg(i);
            // Student i has number i + 1 and the name with i in it. kagit() uses the same pair, so
            // paper 0 carries number "1" and the first student's name.
            ogrenciler[i].e = i + 1;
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
        // Like the school's id, this is known only once the form is stored.
        formId = form.a;
        QStringList l;
        // The 30 answers run 0 to 4 six times over, one for each question of a field.
        for (int q = 0; q < 30; ++q)
            l << QString::number(q % 5);
        cevaplar = l.join(QLatin1Char(','));
    }
    ~KagitKaydetKurulum()
    {
        // GenelAyar outlives the fixture, so its hook is cleared here. The database is closed
        // before the temporary folder goes away with the members.
        GenelAyar::inst().esitlemeFonksiyonu = {};
        Veritabani::inst().kapat();
    }

    // Each call stores another exam for the same school and form, with its key entered for all
    // four courses. The floor and the service thus get exams of their own.
    SinavPtr yeniSinav()
    {
        auto s = std::make_shared<SinavEntity>();
        s->c = QStringLiteral("Deneme");
        s->d = okulId;
        s->e = formId;
        s->g = 4;
        Veritabani::inst().sinav().ekle(*s);
        // This service serves just to enter the key and is dropped afterwards. What remains is
        // what cevapKaydet stored.
        auto cevap = std::make_shared<CevapServis>();
        // Without a loaded key the timings would mean nothing, so a failure ends the run with an
        // exception.
        if (!QCoro::waitFor(cevap->setSinav(s, true)))
            throw std::runtime_error("answer key");
        for (int64_t d = 1; d <= 4; ++d)
            for (const auto& a : cevap->getCevapAnahtari(d, 0)) {
                a->h = 2;
                a->k = 1;
                // Waits for each entry to be saved before the next one is changed.
                QCoro::waitFor(cevap->cevapKaydet(a));
            }
        return s;
    }
    // Builds a paper in memory without ids: the floor assigns them by hand, while kaydet receives
    // the paper as it is.
    KagitPtr kagit(const KagitServis& ks, int i) const
    {
        auto k = std::make_shared<KagitEntity>();
        k->d = QStringLiteral("Öğrenci %1").arg(i);
        k->f = QString::number(i + 1);
        for (int64_t d = 1; d <= 4; ++d) {
            SonucEntity s;
            s.e = d;
            s.f = cevaplar;
            k->sonuclar.push_back(s);
        }
        // Comes after the results are added, because it turns their answer texts into lists.
        ks.sonucCevaplariListeyeDonustur(*k);
        return k;
    }
};

// One prepared INSERT of a table's columns, bound per row.
class KagitKaydetHamEkle {
public:
    // Takes the column names from a sample row. Columns a and c of table d would give INSERT INTO
    // d (a,c) VALUES (?,?). Rows passed to ekle later must have the same columns, because values
    // are bound by position and names are not compared.
    KagitKaydetHamEkle(sqlite3* db, const std::string& tablo, const SqlMap& ornek)
    {
        std::string sutunlar;
        std::string yerler;
        for (const auto& [sutun, deger] : ornek) {
            sutunlar += (sutunlar.empty() ? "" : ",") + sutun;
            yerler += yerler.empty() ? "?" : ",?";
        }
        const std::string sql = "INSERT INTO " + tablo + " (" + sutunlar + ") VALUES (" + yerler + ")";
        // On an error SQLite leaves the statement null, so nothing needs finalizing when the
        // constructor throws.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &_ifade, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // Both inserters live inside the loop body, so their statements are finalized before the
    // fixture closes the connection.
    ~KagitKaydetHamEkle() { sqlite3_finalize(_ifade); }
    void ekle(const SqlMap& satir)
    {
        // SQLite counts bind parameters from 1, not 0.
        int i = 1;
        for (const auto& [sutun, deger] : satir) {
            if (const auto* n = std::get_if<int64_t>(&deger))
                sqlite3_bind_int64(_ifade, i, *n);
            else if (const auto* r = std::get_if<double>(&deger))
                sqlite3_bind_double(_ifade, i, *r);
            else if (const auto* m = std::get_if<QString>(&deger)) {
                const QByteArray b = m->toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is gone
                // before the statement is stepped.
                sqlite3_bind_text(_ifade, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_null(_ifade, i);
            ++i;
        }
        if (sqlite3_step(_ifade) != SQLITE_DONE)
            throw std::runtime_error("insert");
        // Makes the statement ready for the next row. Old bindings survive a reset, but the next
        // row sets each parameter again, with null where it has no value.
        sqlite3_reset(_ifade);
    }

private:
    sqlite3_stmt* _ifade = nullptr;
};

}  // namespace

// kaydet of 2,000 typed papers against bare prepared inserts of the same rows, one transaction
// per paper, in the same run; "oran" is the ratio.
static void BM_KagitKaydet(benchmark::State& state)
{
    KagitKaydetKurulum k;
    double servis = 0.0;
    double ham = 0.0;
    for (auto _ : state) {
        // The bare rows: the same papers, ids given, as the tables would write them.
        SinavPtr hamSinav = k.yeniSinav();
        auto hazir = std::make_shared<KagitServis>();
        QCoro::waitFor(hazir->setSinav(hamSinav, nullptr, true));
        std::vector<std::pair<SqlMap, std::vector<SqlMap>>> satirlar;
        satirlar.reserve(kagitKaydetAdet);
        Veritabani& vt = Veritabani::inst();
        for (int i = 0; i < kagitKaydetAdet; ++i) {
            KagitPtr p = k.kagit(*hazir, i);
            // Evaluated before the maps are made, so the rows hold finished results and the
            // floor's time contains no scoring.
            QCoro::waitFor(hazir->cevapServis->degerlendir(*p));
            // The paper's id must be set before the loop below, which copies it into each result.
            p->a = UniqIdHelper::getUniqueInt();
            p->c = hamSinav->a;
            p->k = hamSinav->e;
            std::vector<SqlMap> sonuclar;
            for (SonucEntity& s : p->sonuclar) {
                s.a = UniqIdHelper::getUniqueInt();
                s.c = p->c;
                s.d = p->a;
                sonuclar.push_back(vt.sonuc().toMap(s));
            }
            satirlar.emplace_back(vt.kagit().toMap(*p), std::move(sonuclar));
        }
        // The handle belongs to the application's own connection, so both sides write through the
        // same connection settings.
        sqlite3* db = vt.baglanti().ham();
        // The first paper and its first result serve as samples for the columns. Preparing happens
        // before the clock starts.
        KagitKaydetHamEkle kagitEkle(db, "d", satirlar.front().first);
        KagitKaydetHamEkle sonucEkle(db, "s", satirlar.front().second.front());
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& [kagit, sonuclar] : satirlar) {
            // A paper and its four results share a transaction, so the floor does 2,000 commits
            // for 10,000 inserted rows.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            kagitEkle.ekle(kagit);
            for (const SqlMap& s : sonuclar)
                sonucEkle.ekle(s);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        const auto t1 = std::chrono::steady_clock::now();

        SinavPtr sinav = k.yeniSinav();
        auto ks = std::make_shared<KagitServis>();
        QCoro::waitFor(ks->setSinav(sinav, nullptr, true));
        std::vector<KagitPtr> kagitlar;
        kagitlar.reserve(kagitKaydetAdet);
        // The papers are built before t2, so the service's time covers the kaydet calls alone.
        // Unlike the floor's papers, they have not been evaluated here.
        for (int i = 0; i < kagitKaydetAdet; ++i)
            kagitlar.push_back(k.kagit(*ks, i));
        const auto t2 = std::chrono::steady_clock::now();
        // Each save is waited for before the next begins, so the papers are stored strictly one
        // after another.
        for (const KagitPtr& p : kagitlar)
            if (!QCoro::waitFor(ks->kaydet(p, KagitIslemType::eklemeEkrani)))
                state.SkipWithError("a paper was not stored");
        const auto t3 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ks->kagitlar.size());
        ham += std::chrono::duration<double>(t1 - t0).count();
        servis += std::chrono::duration<double>(t3 - t2).count();
    }
    // Seconds for a whole batch of 2,000 papers, averaged over the iterations.
    state.counters["ham_s"] = ham / double(state.iterations());
    state.counters["servis_s"] = servis / double(state.iterations());
    state.counters["oran"] = ham > 0.0 ? servis / ham : 0.0;
}
BENCHMARK(BM_KagitKaydet)->Unit(benchmark::kMillisecond)->Iterations(1);
