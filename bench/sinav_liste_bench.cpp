// The exam list screen: 500 exams (a fifth of them in 20 groups) of 200 papers each, loaded with their
// paper counts and dates down to the last shown row, against prepared statements that read the
// same exams, counts and smallest paper times, the two timed in turn in one benchmark. Aim: within
// 2x of the floor.
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QListView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

namespace {

constexpr int slbSinavSayisi = 500;
constexpr int slbSinavBasinaKagit = 200;
constexpr int slbGrupSayisi = 20;

// Fills a database in a temporary folder with 500 exams and 100,000 papers. The folder and the
// device number source are set before init, so the database is opened with them in place.
struct SinavListeOrtam {
    SinavListeOrtam()
    {
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
        Veritabani::inst().init();
        Veritabani& vt = Veritabani::inst();
        OptikFormEntity form;
        form.c = QStringLiteral("Form");
        vt.optikForm().ekle(form, false);
        std::vector<int64_t> gruplar;
        for (int g = 0; g < slbGrupSayisi; ++g) {
            SinavGrupEntity grup;
            grup.c = QStringLiteral("Grup %1").arg(g);
            vt.sinavGrup().ekle(grup);
            // The id is read after the insert, because exams refer to their group by it. The form
            // and the exams below follow the same order.
            gruplar.push_back(grup.a);
        }
        for (int i = 0; i < slbSinavSayisi; ++i) {
            SinavEntity s;
            s.c = QStringLiteral("Deneme %1").arg(i);
            s.e = form.a;
            // Every fifth exam gets a group and the rest get 0. Exam 105 gives 105 / 5 = 21, 21 %
            // 20 = 1, so group 1; the 100 grouped exams spread evenly, five to a group.
            s.f = i % 5 == 0 ? gruplar[size_t(i / 5 % slbGrupSayisi)] : 0;
            s.l = 1700000000 + i * 3600;
            vt.sinav().ekle(s);
            std::vector<KagitEntity> kagitlar;
            for (int k = 0; k < slbSinavBasinaKagit; ++k) {
                KagitEntity p;
                p.c = s.a;
                p.f = QString::number(k + 1);
                kagitlar.push_back(std::move(p));
            }
            vt.kagit().ekleToplu(kagitlar);
        }
    }
    // The destructor body runs before the members are destroyed, so the database is closed before
    // the temporary folder is removed.
    ~SinavListeOrtam() { Veritabani::inst().kapat(); }
    TestAyarOrtami ayar;
    QTemporaryDir klasor;
};

SinavListeOrtam& slbOrtam()
{
    // Built at the first call and kept until the program ends, so the costly filling happens once
    // even if the benchmark function is entered again.
    static SinavListeOrtam o;
    return o;
}

// The real screen, shown offscreen, down to its last laid-out row.
bool sinavListesiYukle()
{
    // A new screen for each call, so the time includes building it, loading its data and tearing
    // it down.
    SinavListeEkran e;
    e.resize(1000, 700);
    e.show();
    auto y = e.c()->yuklendi();
    QCoro::waitFor(y);
    QCoreApplication::processEvents();
    SinavListeController* c = e.c();
    const int son = e.liste()->state()->rowCount() - 1;
    // Asking for the rectangle of the last row makes the view work out its layout as far as that
    // row, which showing the window alone need not do.
    benchmark::DoNotOptimize(e.liste()->gorunum()->visualRect(e.liste()->state()->index(son)));
    // Guards against timing a half-loaded list: all 500 exams must be there and the last one must
    // have its 200 papers counted.
    return c->mevcutSinavlar.size() == size_t(slbSinavSayisi) && c->mevcutSinavlar.back()->kagitSayisi == slbSinavBasinaKagit;
}

// The floor: every exam row, then the count and smallest time of each exam's papers.
void sinavVeKagitOzeti(sqlite3* db)
{
    sqlite3_stmt* sinav = nullptr;
    sqlite3_stmt* ozet = nullptr;
    sqlite3_prepare_v2(db, "SELECT a, b, c, d, e, f, g, h, k, l, m, n, o, p, r, s, t FROM m", -1, &sinav, nullptr);
    std::vector<int64_t> idler;
    int64_t toplam = 0;
    while (sqlite3_step(sinav) == SQLITE_ROW) {
        idler.push_back(sqlite3_column_int64(sinav, 0));
        // Asking for the UTF-16 length makes SQLite produce the text in that encoding, so the
        // floor pays for reading the string too.
        toplam += sqlite3_column_bytes16(sinav, 2);
    }
    sqlite3_finalize(sinav);
    std::string sql = "SELECT c, COUNT(*), MIN(b) FROM d WHERE c IN (";
    // Writes one placeholder per exam, so three ids give "(?,?,?)". Parameters are numbered from
    // 1, hence the i + 1 when binding.
    for (size_t i = 0; i < idler.size(); ++i)
        sql += i ? ",?" : "?";
    sql += ") GROUP BY c";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &ozet, nullptr);
    for (size_t i = 0; i < idler.size(); ++i)
        sqlite3_bind_int64(ozet, int(i + 1), idler[i]);
    while (sqlite3_step(ozet) == SQLITE_ROW)
        toplam += sqlite3_column_int64(ozet, 1) + sqlite3_column_int64(ozet, 2);
    sqlite3_finalize(ozet);
    benchmark::DoNotOptimize(toplam);
}

void BM_SinavListesiYukle(benchmark::State& state)
{
    // Called before the loop so the filling is not timed, and before the next line because the raw
    // handle exists only once the database is open. The floor then reads through the application's
    // own connection.
    slbOrtam();
    sqlite3* db = Veritabani::inst().baglanti().ham();
    CiftSure cift;
    bool tam = true;
    for (auto _ : state)
        cift.olc([&] { tam = sinavListesiYukle() && tam; }, [&] { sinavVeKagitOzeti(db); });
    if (!tam)
        state.SkipWithError("the list is not complete");
    cift.yaz(state, "oran", 2.0);
}
BENCHMARK(BM_SinavListesiYukle)->Unit(benchmark::kMillisecond)->Iterations(6);

}
