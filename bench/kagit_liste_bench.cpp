// The paper list of an exam with 2,000 papers: each operation against the bare table work of the
// same rows in the same run; "oran" is the ratio (aim: under 2).

#include "morvena/view/kagit/kagit_liste_controller.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/ogrenci_secim_ekran.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "bench_destek.h"
#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

double kagitListeSaniye(Saat::time_point a, Saat::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The student picker's place: closes at once with the students it is given.
class KagitListeBenchSecim : public ControllerBase {
public:
    explicit KagitListeBenchSecim(std::vector<OgrenciPtr> ogrenciler) : _ogrenciler(std::move(ogrenciler)) {}

protected:
    // A zero timer fires on the next pass of the event loop, so the pop comes after onReady() has
    // returned rather than inside it. The std::any holds a std::vector<OgrenciPtr> by value, and
    // the receiver can only take it out as exactly that type.
    void onReady() override
    {
        QTimer::singleShot(0, this, [this] { Navigasyon::instance().pop(std::any(_ogrenciler)); });
    }

private:
    std::vector<OgrenciPtr> _ogrenciler;
};
class KagitListeBenchSecimEkrani : public EkranBase {
public:
    explicit KagitListeBenchSecimEkrani(std::vector<OgrenciPtr> o)
    {
        controllerAta(std::make_unique<KagitListeBenchSecim>(std::move(o)));
    }
};

// One school of 2,500 students; an exam on a two-course form (20 and 10 questions, key entered)
// with a scored paper for each of the first 2,000; the list loaded on it.
struct KagitListeKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir veritabanlari;
    std::unique_ptr<EkranTestOrtami> ekran;
    SinavPtr sinav = std::make_shared<SinavEntity>();
    std::unique_ptr<KagitListeController> c;
    std::unique_ptr<AnimasyonluListeState> durum;
    std::vector<OgrenciPtr> kagitsizlar;

    KagitListeKurulum()
    {
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        Veritabani& vt = Veritabani::inst();
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        vt.okul().ekle(okul);
        std::vector<OgrenciEntity> ogrenciler(2500);
        for (int i = 0; i < 2500; ++i) {
            ogrenciler[size_t(i)].c = okul.a;
            ogrenciler[size_t(i)].d = QStringLiteral("Öğrenci %1").arg(i);
            // Runs from 1 to 2500. The rest of the setup, bosKagitlariSil() and the blank paper
            // benchmark split on 2000, so a change of the counts has to reach those places too.
            ogrenciler[size_t(i)].e = i + 1;
            ogrenciler[size_t(i)].f = QStringLiteral("9-%1").arg(QChar(u'A' + i % 5));
        }
        vt.ogrenci().ekleToplu(ogrenciler);
        OptikFormEntity form;
        form.c = QStringLiteral("Form");
        form.f = 2;
        int64_t ders = 1;
        // Course 1 gets 20 questions and course 2 gets 10; the key loop and the two results of
        // each paper below use the same course numbers 1 and 2.
        for (int64_t soru : {20, 10}) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = ders++;
            a.e = 1;
            a.f = soru;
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
        for (int64_t d : {1, 2})
            for (const auto& a : cevap->getCevapAnahtari(d, 0)) {
                a->h = 2;
                a->k = 5;
                QCoro::waitFor(cevap->cevapKaydet(a));
            }
        QStringList mat;
        QStringList tr;
        for (int q = 0; q < 20; ++q)
            mat << QString::number(q % 3 - 1);
        for (int q = 0; q < 10; ++q)
            tr << QString::number(q % 2);
        {
            // One transaction around the 2,000 inserts; in SQLite each write outside one is a
            // transaction of its own, which would make the setup far slower.
            SqliteIslem islem(vt.baglanti());
            for (int i = 0; i < 2000; ++i) {
                KagitEntity k;
                k.c = sinav->a;
                k.d = QStringLiteral("Eski %1").arg(i);
                // 7919 shares no factor with 2000, so each number from 1 to 2000 comes up exactly
                // once, but out of order: i = 0 gives 1, i = 1 gives 1920, i = 2 gives 1839. The
                // largest product, 1999 * 7919, is about 15.8 million and fits an int.
                k.f = QString::number((i * 7919) % 2000 + 1);
                SonucEntity s1;
                s1.e = 1;
                s1.f = mat.join(QLatin1Char(','));
                SonucEntity s2;
                s2.e = 2;
                s2.f = tr.join(QLatin1Char(','));
                k.sonuclar = {s1, s2};
                vt.kagit().ekle(k);
            }
            islem.commit();
        }
        QCoro::waitFor(cevap->kagitlariDegerlendir());

        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        c = std::make_unique<KagitListeController>();
        durum = std::make_unique<AnimasyonluListeState>();
        c->listeAnahtari.bagla(durum.get());
        QCoro::waitFor(c->init(sinav));
        kosulGerceklesene([this] { return c->kayitSayisi() == 2000; }, 20000);
        for (const OgrenciPtr& o : c->kagitServis->ogrenciler)
            if (o->e > 2000)
                kagitsizlar.push_back(o);
        // The factory holds its list through the shared pointer and copies it into each new
        // screen, so the picker can be opened once per iteration. It is registered under the real
        // picker's route, which is how topluBosKagitEkle() comes to it.
        auto secilecekler = std::make_shared<std::vector<OgrenciPtr>>(kagitsizlar);
        ekran->nav.kaydet(QString::fromLatin1(kagit::OgrenciSecimEkran::rota),
                          [secilecekler] { return new KagitListeBenchSecimEkrani(*secilecekler); });
    }
    ~KagitListeKurulum()
    {
        // The controller goes first, while the state it is bound to still exists, then the screen
        // environment, and the database is closed after both. The temporary directory is a member,
        // so it is removed only after this body has run.
        c.reset();
        ekran.reset();
        Veritabani::inst().kapat();
    }

    // The papers of the first 2,000 students only: the blank papers of a run are taken away.
    void bosKagitlariSil()
    {
        std::vector<KagitEntity> silinecek;
        std::vector<KagitListeController::Oge> kalan;
        for (const auto& k : c->kagitServis->kagitlar) {
            // A paper without a number counts as 0 and is kept.
            if (k->getNumara().value_or(0) > 2000)
                silinecek.push_back(*k);
            else
                kalan.push_back(k);
        }
        Veritabani::inst().kagit().silToplu(silinecek);
        c->kagitServis->kagitlar = kalan;
        // Table, service and list are all brought back to the same papers; if one were left out,
        // the next iteration would start from more papers than the first or show rows of deleted
        // ones.
        QCoro::waitFor(c->filtrele(kalan));
    }
};

}  // namespace

// The sorted list (a fresh read, the sort and the rows) against the bare read of the same rows.
static void BM_KagitListeSirala(benchmark::State& state)
{
    KagitListeKurulum k;
    double liste = 0.0;
    double ham = 0.0;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(Veritabani::inst().kagit().listeleFromSinav(k.sinav->a));
        const auto t1 = Saat::now();
        QCoro::waitFor(k.c->sirala());
        const auto t2 = Saat::now();
        benchmark::DoNotOptimize(k.c->kayitSayisi());
        ham += kagitListeSaniye(t0, t1);
        liste += kagitListeSaniye(t1, t2);
    }
    // Seconds per iteration: the millisecond unit given at registration applies to the benchmark's
    // own time columns and not to counters.
    state.counters["ham_s"] = ham / double(state.iterations());
    state.counters["liste_s"] = liste / double(state.iterations());
    oranYaz(state, "oran", liste, ham, 2.0);
}
// A fixed count spares the trial calls: left to find a count itself, the library would call the
// function again with growing counts and build the whole setup each time.
BENCHMARK(BM_KagitListeSirala)->Unit(benchmark::kMillisecond)->Iterations(5);

// Names and classes from the students, a write per paper, against one batch update of the same papers.
static void BM_KagitListeOgrencilerdenGuncelle(benchmark::State& state)
{
    KagitListeKurulum k;
    double liste = 0.0;
    double toplu = 0.0;
    for (auto _ : state) {
        std::vector<KagitEntity> ayni;
        for (const auto& p : k.c->kagitServis->kagitlar)
            ayni.push_back(p->getKopya());
        const auto t0 = Saat::now();
        Veritabani::inst().kagit().guncelleToplu(ayni);
        const auto t1 = Saat::now();
        // The dialog is told to accept ahead of the call, because waitFor() does not return until
        // the update has finished and this function could not answer in between.
        k.ekran->dialog->kabulEt();
        QCoro::waitFor(k.c->kagitlariOgrencilerdenGuncelle());
        const auto t2 = Saat::now();
        toplu += kagitListeSaniye(t0, t1);
        liste += kagitListeSaniye(t1, t2);
    }
    state.counters["toplu_s"] = toplu / double(state.iterations());
    state.counters["liste_s"] = liste / double(state.iterations());
    oranYaz(state, "oran", liste, toplu, 2.0);
}
BENCHMARK(BM_KagitListeOgrencilerdenGuncelle)->Unit(benchmark::kMillisecond)->Iterations(5);

// 500 blank papers, an insert each, against one batch insert of the same papers.
static void BM_KagitListeBosKagit(benchmark::State& state)
{
    KagitListeKurulum k;
    double liste = 0.0;
    double toplu = 0.0;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        QCoro::waitFor(k.c->topluBosKagitEkle());
        const auto t1 = Saat::now();
        std::vector<KagitEntity> ayni;
        for (const auto& p : k.c->kagitServis->kagitlar)
            if (p->getNumara().value_or(0) > 2000) {
                KagitEntity y = p->getKopya();
                // An insert fills this field, as the setup shows by reading okul.a after ekle().
                // It goes back to 0 here and in the results, so that the batch takes them as new
                // papers, as the timed run did.
                y.a = 0;
                for (SonucEntity& r : y.sonuclar)
                    r.a = 0;
                ayni.push_back(std::move(y));
            }
        // Runs between the two spans, untimed, so the batch insert meets the same 2,000 papers in
        // the table as the single inserts did.
        k.bosKagitlariSil();
        const auto t2 = Saat::now();
        Veritabani::inst().kagit().ekleToplu(ayni);
        const auto t3 = Saat::now();
        // These papers never entered the service's list, so only the table has to be cleared of
        // them before the next iteration.
        Veritabani::inst().kagit().silToplu(ayni);
        liste += kagitListeSaniye(t0, t1);
        toplu += kagitListeSaniye(t2, t3);
        benchmark::DoNotOptimize(ayni.size());
    }
    state.counters["toplu_s"] = toplu / double(state.iterations());
    state.counters["liste_s"] = liste / double(state.iterations());
    oranYaz(state, "oran", liste, toplu, 2.0);
}
BENCHMARK(BM_KagitListeBosKagit)->Unit(benchmark::kMillisecond)->Iterations(5);
