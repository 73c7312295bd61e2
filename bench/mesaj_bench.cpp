// The result messages of an exam with 1,500 papers of 4 courses, built with the detailed
// course-results template after the builder's init, against a plain prepared-statement read of
// the same papers and results in the same run; "oran" is the ratio (aim: at most 1).

#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonderim_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <chrono>

namespace {

using MesajBenchSaat = std::chrono::steady_clock;

// The setup creates this many students and this many papers, and matches them by index: student i
// and paper i share a name, a class and the number i + 1.
constexpr int mesajBenchKagit = 1500;
constexpr int64_t mesajBenchDers = 4;
constexpr int64_t mesajBenchSoru = 10;

double mesajBenchSaniye(MesajBenchSaat::time_point a, MesajBenchSaat::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// One school of 1,500 students with phones; an exam on a four-course form with its key entered and
// a scored paper per student; the builder prepared on it.
struct MesajBenchKurulum {
    TestAyarOrtami ortam;
    // Members are destroyed only after the destructor body has run, so the database is closed
    // before this folder is removed.
    QTemporaryDir veritabanlari;
    std::shared_ptr<SinavEntity> sinav = std::make_shared<SinavEntity>();
    MesajGonderimServis servis;
    QString sablon;

    MesajBenchKurulum()
    {
        // The folder has to be set before init(), which opens the database there. The id source is
        // set before the first insert for the same reason: the records below get their ids as they
        // are stored.
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        Veritabani& vt = Veritabani::inst();
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        // ekle() fills in okul.a, which the students and the exam then refer to, so the school has
        // to be stored first. The form and the exam below follow the same pattern.
        vt.okul().ekle(okul);
        std::vector<OgrenciEntity> ogrenciler(mesajBenchKagit);
        for (int i = 0; i < mesajBenchKagit; ++i) {
            OgrenciEntity& o = ogrenciler[size_t(i)];
            o.c = okul.a;
            o.d = QStringLiteral("Öğrenci %1").arg(i);
            o.e = i + 1;
            o.f = QStringLiteral("9-%1").arg(QChar(u'A' + i % 5));
            // The index is padded with zeros to seven digits, so i = 42 gives 5550000042 here and
            // 5560000042 in the next field. Every number has ten digits and no two students share
            // one.
            o.g = QStringLiteral("555%1").arg(i, 7, 10, QLatin1Char('0'));
            o.h = QStringLiteral("556%1").arg(i, 7, 10, QLatin1Char('0'));
        }
        vt.ogrenci().ekleToplu(ogrenciler);
        OptikFormEntity form;
        form.c = QStringLiteral("Form");
        form.f = 2;
        for (int64_t d = 1; d <= mesajBenchDers; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = mesajBenchSoru;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        vt.optikForm().ekle(form);
        sinav->c = QStringLiteral("Deneme");
        sinav->d = okul.a;
        sinav->e = form.a;
        sinav->g = 4;
        vt.sinav().ekle(*sinav);
        auto cevap = std::make_shared<CevapServis>();
        QCoro::waitFor(cevap->setSinav(sinav, true));
        // The key is filled in one entry at a time through the service, and each save is awaited
        // before the next. It has to be complete before kagitlariDegerlendir() scores the papers
        // against it.
        for (int64_t d = 1; d <= mesajBenchDers; ++d)
            for (const auto& a : cevap->getCevapAnahtari(d, 0)) {
                a->h = 2;
                a->k = 5;
                QCoro::waitFor(cevap->cevapKaydet(a));
            }
        {
            // One transaction spans all the paper inserts. Without it each insert would be
            // committed on its own and the setup would be much slower.
            SqliteIslem islem(vt.baglanti());
            for (int i = 0; i < mesajBenchKagit; ++i) {
                KagitEntity k;
                k.c = sinav->a;
                k.d = QStringLiteral("Öğrenci %1").arg(i);
                k.e = QStringLiteral("9-%1").arg(QChar(u'A' + i % 5));
                k.f = QString::number(i + 1);
                for (int64_t d = 1; d <= mesajBenchDers; ++d) {
                    QStringList y;
                    // The answers cycle through -1, 0, 1 and 2, shifted by paper and course. Paper
                    // 0 in course 1 gets 0,1,2,-1,0,1,2,-1,0,1, while paper 1 starts at 1, so
                    // neighbouring papers differ.
                    for (int q = 0; q < mesajBenchSoru; ++q)
                        y << QString::number((q + i + int(d)) % 4 - 1);
                    SonucEntity s;
                    s.e = d;
                    s.f = y.join(QLatin1Char(','));
                    k.sonuclar.push_back(s);
                }
                vt.kagit().ekle(k);
            }
            islem.commit();
        }
        // Scoring comes before servis.init(), so that the builder is prepared on papers that
        // already have their scores.
        QCoro::waitFor(cevap->kagitlariDegerlendir());
        QCoro::waitFor(servis.init(sinav));
        sablon = MesajSablonStandart::dersSonuclariDetayli()->d;
    }
    ~MesajBenchKurulum() { Veritabani::inst().kapat(); }

    // Every column of the exam's papers and of their results, by prepared statements.
    int64_t hamOku() const
    {
        // The lengths of the texts and the values of the other columns are added up so that every
        // column is really fetched and decoded. The sum has no meaning of its own; it gives the
        // caller something to pass to DoNotOptimize.
        sqlite3* db = Veritabani::inst().baglanti().ham();
        int64_t toplam = 0;
        for (const char* sql : {"SELECT * FROM d WHERE c = ?", "SELECT * FROM s WHERE c = ?"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_bind_int64(st, 1, sinav->a);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const int n = sqlite3_column_count(st);
                for (int i = 0; i < n; ++i) {
                    // SQLite's text pointer is valid only until the next step, and fromUtf8 copies
                    // it into a QString, a decoding cost that the floor is meant to include. Other
                    // types are read as integers, so NULL adds 0 and a fraction is cut off.
                    if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                        toplam += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                    sqlite3_column_bytes(st, i))
                                      .size();
                    else
                        toplam += sqlite3_column_int64(st, i);
                }
            }
            sqlite3_finalize(st);
        }
        return toplam;
    }
};

}  // namespace

static void BM_MesajKagitlar(benchmark::State& state)
{
    MesajBenchKurulum k;
    double mesaj = 0.0;
    double ham = 0.0;
    size_t adet = 0;
    for (auto _ : state) {
        // The list is taken before t0, so this step counts in neither of the two measured spans.
        auto kagitlar = k.servis.kagitServis->kagitlar;
        const auto t0 = MesajBenchSaat::now();
        benchmark::DoNotOptimize(k.hamOku());
        const auto t1 = MesajBenchSaat::now();
        const auto m = QCoro::waitFor(k.servis.getMesajKagitlar(k.sablon, kagitlar));
        const auto t2 = MesajBenchSaat::now();
        adet = m.size();
        ham += mesajBenchSaniye(t0, t1);
        mesaj += mesajBenchSaniye(t1, t2);
    }
    state.counters["mesaj"] = double(adet);
    state.counters["ham_s"] = ham / double(state.iterations());
    state.counters["mesaj_s"] = mesaj / double(state.iterations());
    // The totals are passed instead of the averages: both cover the same iterations, so dividing
    // each by the count would not change their ratio.
    oranYaz(state, "oran", mesaj, ham, 1.0);
}
// The time that the library reports covers both the plain read and the message build, so the two
// can be told apart only by the counters.
BENCHMARK(BM_MesajKagitlar)->Unit(benchmark::kMillisecond)->Iterations(5);
