// The student list: 5,000 students in 50 schools loaded and shown plus 100 searches, against
// listing the student table and filtering the same rows with plain containment in the same run
// ("oran", aim within 2x); and the TYT nets over 50 exams of 500 papers, against listing the
// same papers alone.
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/view/ogrenci/ogrenci_ayar.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"
#include "morvena/view/ogrenci/tyt_net_hesaplayici.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

namespace {

// These give 50 × 100 = 5,000 students and, when papers are wanted, 50 × 500 = 25,000 papers with
// two results each.
constexpr int okulSayisi = 50;
constexpr int okulBasinaOgrenci = 100;
constexpr int aramaSayisi = 100;
constexpr int sinavSayisi = 50;
constexpr int sinavBasinaKagit = 500;

// The remainder makes the last three of the 100 searches repeat the first three: 97, 98 and 99
// search for 0, 1 and 2 again. The digits can match either number in a student's name.
QString aranan(int i) { return QString::number(i % 97); }

struct OgrenciOrtam {
    // With kagitlarla false the setup stops after the students. With true it goes on to the
    // courses, the form, a net record per student and the exams with their papers.
    explicit OgrenciOrtam(bool kagitlarla)
    {
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
        Veritabani::inst().init();
        ogrenci::Ayar().setSinifAdiUzunlukKontrolEt(1);
        Veritabani& vt = Veritabani::inst();
        std::vector<OgrenciEntity> ogrenciler;
        for (int o = 0; o < okulSayisi; ++o) {
            OkulEntity okul;
            okul.c = QStringLiteral("Okul %1").arg(o);
            vt.okul().ekle(okul, false);
            okullar.push_back(okul.a);
            for (int i = 0; i < okulBasinaOgrenci; ++i) {
                OgrenciEntity s;
                s.c = okul.a;
                // Numbers start again at 1 in every school, so a number identifies a student only
                // together with the school.
                s.e = i + 1;
                s.d = QStringLiteral("Öğrenci %1 %2").arg(o).arg(i);
                s.f = QStringLiteral("%1-A").arg(9 + i % 4);
                ogrenciler.push_back(std::move(s));
            }
        }
        vt.ogrenci().ekleToplu(ogrenciler);
        if (!kagitlarla)
            return;
        DersEntity turkce;
        turkce.c = QStringLiteral("Türkçe");
        vt.ders().ekle(turkce);
        DersEntity mat;
        mat.c = QStringLiteral("Matematik");
        vt.ders().ekle(mat);
        OptikFormEntity form;
        form.c = QStringLiteral("TYT");
        form.g = 2;
        vt.optikForm().ekle(form, false);
        // The students are read back from the database because the net records need the stored
        // ids.
        for (const OgrenciEntity& s : vt.ogrenci().listele(false)) {
            TytNetEntity n;
            n.c = s.a;
            netler.push_back(n);
        }
        vt.tytNet().ekleToplu(netler);
        for (int i = 0; i < sinavSayisi; ++i) {
            SinavEntity sinav;
            sinav.c = QStringLiteral("Deneme %1").arg(i);
            // With 50 exams and 50 schools each school gets one exam. The remainder keeps the
            // index in range if the number of exams is raised above the number of schools.
            sinav.d = okullar[size_t(i % okulSayisi)];
            sinav.e = form.a;
            vt.sinav().ekle(sinav);
            sinavlar.push_back(sinav.a);
            std::vector<KagitEntity> kagitlar;
            for (int k = 0; k < sinavBasinaKagit; ++k) {
                KagitEntity p;
                p.c = sinav.a;
                // The 500 papers run through the school's 100 student numbers five times: papers
                // 0, 100, 200, 300 and 400 all carry number 1.
                p.f = QString::number(k % okulBasinaOgrenci + 1);
                for (int64_t d : {turkce.a, mat.a}) {
                    SonucEntity r;
                    r.c = sinav.a;
                    r.e = d;
                    // The value depends on the paper, so one student's papers differ: number 1
                    // gets 0, 20, 0, 20 and 0. Both courses of a paper get the same value.
                    r.l = double(k % 40);
                    p.sonuclar.push_back(r);
                }
                kagitlar.push_back(std::move(p));
            }
            vt.kagit().ekleToplu(kagitlar);
        }
    }
    // Closing here lets the next benchmark open the shared database object on a folder of its own,
    // and it happens before klasor removes this one.
    ~OgrenciOrtam() { Veritabani::inst().kapat(); }
    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    std::vector<int64_t> okullar;
    std::vector<int64_t> sinavlar;
    std::vector<TytNetEntity> netler;
};

// The list's load and searches against the floor in the same run: the same rows read and
// filtered with plain containment. Aim: within 2x.
void BM_OgrenciListesiYukleVeAra(benchmark::State& state)
{
    OgrenciOrtam ortam(false);
    double taban = 0, liste = 0;
    for (auto _ : state) {
        QElapsedTimer sure;
        sure.start();
        {
            const std::vector<OgrenciEntity> hepsi = Veritabani::inst().ogrenci().listele(false);
            size_t bulunan = 0;
            // The table is read once and then scanned 100 times, which makes 500,000 containment
            // tests on the name alone.
            for (int i = 0; i < aramaSayisi; ++i) {
                const QString m = aranan(i);
                for (const OgrenciEntity& o : hepsi)
                    bulunan += o.d.contains(m) ? 1 : 0;
            }
            benchmark::DoNotOptimize(bulunan);
        }
        // The time is taken after the block has closed, so freeing the rows counts too. The list's
        // half is measured the same way and includes destroying its controller.
        taban += double(sure.nsecsElapsed());
        sure.restart();
        {
            // A new controller in every iteration makes the load part of each measurement. The
            // list state is bound before yuklendi(), and the shown rows are read back from it at
            // the end.
            OgrenciListeController c;
            AnimasyonluListeState durum;
            c.listeAnahtari.bagla(&durum);
            auto y = c.yuklendi();
            QCoro::waitFor(y);
            for (int i = 0; i < aramaSayisi; ++i) {
                auto t = c.onTextDegisti(aranan(i));
                QCoro::waitFor(t);
            }
            benchmark::DoNotOptimize(durum.gosterilenler().size());
        }
        liste += double(sure.nsecsElapsed());
    }
    const double n = double(state.iterations());
    // The sums are in nanoseconds; dividing by the iterations and by 1e6 gives milliseconds per
    // iteration.
    state.counters["taban_ms"] = taban / n / 1e6;
    state.counters["liste_ms"] = liste / n / 1e6;
    oranYaz(state, "oran", liste, taban, 2.0);
}
BENCHMARK(BM_OgrenciListesiYukleVeAra)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TytNetHesapla(benchmark::State& state)
{
    OgrenciOrtam ortam(true);
    for (auto _ : state) {
        TytNetHesaplayici h;
        auto t = h.hesapla(TytNetHesaplamaType::ortalama);
        // A failed calculation marks the whole run as an error, so it can't pass for a fast
        // result.
        if (!QCoro::waitFor(t))
            state.SkipWithError("the calculation failed");
    }
}
BENCHMARK(BM_TytNetHesapla)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: listing the same papers with their results.
void BM_TytKagitlariniListele(benchmark::State& state)
{
    // The same setup as in BM_TytNetHesapla is built again, so both benchmarks work on equal data
    // and their times can be compared.
    OgrenciOrtam ortam(true);
    for (auto _ : state) {
        size_t adet = 0;
        for (int64_t s : ortam.sinavlar)
            adet += Veritabani::inst().kagit().listeleFromSinav(s).size();
        benchmark::DoNotOptimize(adet);
    }
}
BENCHMARK(BM_TytKagitlariniListele)->Unit(benchmark::kMillisecond)->Iterations(3);

}
