// Report cards over 500 students of 4 courses of 40 questions: the card data against the outcome
// analysis alone on the same set (aim: within 3x), and the PDF of all cards rendered in the worker
// against the general PDF of each student's course table on a page of its own, the cards laid out
// while the worker renders the pages already laid out, with pages per second and the peak memory.
// The text each document prints (characters and text commands of its laid-out pages) and its file
// size are counted next to the times: rendering follows the amount of text drawn, and the cards
// print some 30 times the floor's text, so their aim is per character: "karakter_oran", the time
// per printed character against the floor's, within 2x. "oran" is the whole documents' ratio.
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_pdf.h"

#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace {

constexpr int karneOgrenciSayisi = 500;
constexpr int64_t karneDersSayisi = 4;
constexpr int64_t karneSoruSayisi = 40;

// The working set in memory: one booklet, a random key, random answers scored against it, and
// 10 outcomes per course of 4 questions each.
struct KarneBenchKurulum {
    TestAyarOrtami ortam;
    std::shared_ptr<KagitServis> kagit = std::make_shared<KagitServis>();
    std::vector<std::shared_ptr<KazanimEntity>> kazanimlar;
    std::vector<std::shared_ptr<SinavKazanimEntity>> baglar;

    KarneBenchKurulum()
    {
        CevapServis& c = *kagit->cevapServis;
        c.optikForm.f = 2;
        QRandomGenerator r(13);
        int64_t id = 1;
        std::vector<std::vector<int>> anahtar(size_t(karneDersSayisi), std::vector<int>{});
        for (int64_t d = 1; d <= karneDersSayisi; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = karneSoruSayisi;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            c.optikForm.alanlar.push_back(a);
            auto ders = std::make_shared<DersEntity>();
            ders->a = d;
            ders->c = QStringLiteral("Ders %1").arg(d);
            c.dersler.push_back(ders);
            for (int64_t q = 1; q <= karneSoruSayisi; ++q) {
                const int secenek = int(r.bounded(5));
                anahtar[size_t(d - 1)].push_back(secenek);
                auto x = std::make_shared<CevapAnahtariEntity>();
                x->a = id++;
                x->d = d;
                x->e = 0;
                x->f = q;
                x->h = int64_t(1) << (1 + secenek);
                x->k = 1;
                c.cevapAnahtarlari.push_back(x);
            }
        }
        for (int i = 0; i < karneOgrenciSayisi; ++i) {
            auto p = std::make_shared<KagitEntity>();
            p->e = QStringLiteral("%1-A").arg(i % 20 + 1);
            p->f = QString::number(i + 1);
            p->d = QStringLiteral("Öğrenci %1").arg(i);
            for (int64_t d = 1; d <= karneDersSayisi; ++d) {
                SonucEntity s;
                s.e = d;
                for (int q = 1; q <= int(karneSoruSayisi); ++q) {
                    const int secenek = int(r.bounded(6)) - 1;
                    s.yanitlar.emplace_back(q - 1, q, std::vector<int64_t>{secenek});
                    if (secenek < 0)
                        ++s.k;
                    else if (secenek == anahtar[size_t(d - 1)][size_t(q - 1)])
                        ++s.g;
                    else
                        ++s.h;
                }
                s.l = double(s.g) - double(s.h) / 4.0;
                p->sonuclar.push_back(std::move(s));
            }
            kagit->kagitlar.push_back(p);
        }
        id = 1;
        for (int64_t d = 1; d <= karneDersSayisi; ++d)
            for (int64_t q = 1; q <= karneSoruSayisi; ++q) {
                if ((q - 1) % 4 == 0) {
                    auto k = std::make_shared<KazanimEntity>();
                    k->a = id++;
                    k->c = QStringLiteral("Kazanım %1").arg(k->a);
                    kazanimlar.push_back(k);
                }
                auto b = std::make_shared<SinavKazanimEntity>();
                b->d = d;
                b->e = id - 1;
                b->f = q;
                baglar.push_back(b);
            }
    }

    void kazanimVer(sinav::kazanim_analiz::KazanimAnalizServis& s) const
    {
        s.kazanimServis->kazanimListe = kazanimlar;
        s.kazanimServis->sinavKazanimListe = baglar;
        s.isYuklendi = true;
    }
};

// Text commands and their characters over the laid-out pages.
std::pair<qsizetype, qsizetype> karneYaziSayisi(const PdfDokuman& d)
{
    qsizetype komut = 0, karakter = 0;
    for (const PdfSayfa& s : d.sayfalar)
        for (const PdfKomut& k : s.komutlar)
            if (k.tur == PdfKomut::Tur::yazi) {
                ++komut;
                karakter += k.yazi.size();
            }
    return {komut, karakter};
}

double karneSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_KarneGetData(benchmark::State& state)
{
    KarneBenchKurulum k;
    sinav::kazanim_analiz::KazanimAnalizServis analiz(k.kagit);
    k.kazanimVer(analiz);
    sinav::ogrenci_sonuclari::OgrenciSonuclariDataServis karne(k.kagit);
    k.kazanimVer(karne.kazanimAnalizServis);
    double taban = 0, veri = 0;
    for (auto _ : state) {
        taban += karneSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(analiz.getData(2, true, "3"))); });
        veri += karneSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(karne.getData(true))); });
    }
    const double n = double(state.iterations());
    state.counters["kazanimAnaliz_ms"] = 1000 * taban / n;
    state.counters["getData_ms"] = 1000 * veri / n;
    oranYaz(state, "oran", veri, taban, 3.0);
    state.counters["tepe_mb"] = tepeBellekMb();
}
BENCHMARK(BM_KarneGetData)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KarnePdf(benchmark::State& state)
{
    KarneBenchKurulum k;
    sinav::ogrenci_sonuclari::OgrenciSonuclariDataServis karne(k.kagit);
    k.kazanimVer(karne.kazanimAnalizServis);
    const std::vector<sinav::ogrenci_sonuclari::SinifData> siniflar = *QCoro::waitFor(karne.getData(true));
    // The floor: each student's course table alone, one table per page.
    QList<TabloData> tablolar;
    for (const auto& s : siniflar)
        for (const auto& o : s.ogrenciler) {
            TabloData t;
            t.satirlar.append(QStringList{"#", "Ders", "D", "Y", "B", "Net", "Sıra"});
            int sira = 0;
            for (const auto& d : o.dersler)
                t.satirlar.append(QStringList{QString::number(++sira), d.ad.value_or(QString()),
                                              QString::number(d.dogru), QString::number(d.yanlis),
                                              QString::number(d.bos), QString::number(d.net, 'f', 2),
                                              d.siralama.value_or(QString())});
            t.hizalamalar = QList<HizalamaType>(7, HizalamaType::orta);
            tablolar.append(t);
        }
    const DokumanData genel(QStringLiteral("Sayfa"), 0, 0, std::nullopt, false, 1, DokumanTema::acik(),
                            {tablolar, QStringLiteral("Deneme"), QStringLiteral("Karne")});
    IsolatePdf isci;
    isci.start();
    // The floor runs under the memory limits the document writer sets for the process.
    PdfDokuman::yaziciBellegiAyarla();
    double taban = 0, kart = 0, yerlesim = 0, cizim = 0;
    qsizetype sayfa = 0, tabanBayt = 0, kartBayt = 0;
    std::pair<qsizetype, qsizetype> kartYazi;
    for (auto _ : state) {
        taban += karneSure(
            [&] { tabanBayt = QCoro::waitFor(isci.getFileFromDokumanData(genel)).value_or(QByteArray()).size(); });
        auto karne = [&] {
            return sinav::ogrenci_sonuclari::OgrenciSonuclariPdf(
                -1, DokumanTema::acik(), 0, std::nullopt, 0, QStringLiteral("Karne"), QStringLiteral("Deneme"), true,
                true, true, true, 1, 2, k.kagit->cevapServis->optikForm, siniflar);
        };
        // Laid out while the worker renders the finished pages, as the report does.
        kart += karneSure([&] {
            auto pdf = karne();
            kartBayt = QCoro::waitFor(isci.getFile(pdf)).value_or(QByteArray()).size();
        });
        // The layout alone and the rendering alone, outside the timed run.
        PdfDokuman d;
        yerlesim += karneSure([&] { d = karne().getDokuman(); });
        sayfa = d.sayfalar.size();
        kartYazi = karneYaziSayisi(d);
        cizim += karneSure([&] { benchmark::DoNotOptimize(QCoro::waitFor(isci.getFile(d))); });
    }
    isci.kill();
    // What the floor prints, from one more layout outside the timed runs.
    const PdfDokuman tabanDokuman = PdfGenelOlusturucu(genel).getDokuman();
    const std::pair<qsizetype, qsizetype> tabanYazi = karneYaziSayisi(tabanDokuman);
    const double n = double(state.iterations());
    state.counters["genel_ms"] = 1000 * taban / n;
    state.counters["karne_ms"] = 1000 * kart / n;
    state.counters["karne_yerlesim_ms"] = 1000 * yerlesim / n;
    state.counters["karne_cizim_ms"] = 1000 * cizim / n;
    state.counters["oran"] = taban > 0 ? kart / taban : 0;
    state.counters["sayfa"] = double(sayfa);
    state.counters["genel_sayfa"] = double(tabanDokuman.sayfalar.size());
    state.counters["karne_yazi"] = double(kartYazi.first);
    state.counters["genel_yazi"] = double(tabanYazi.first);
    state.counters["karne_karakter"] = double(kartYazi.second);
    state.counters["genel_karakter"] = double(tabanYazi.second);
    state.counters["karne_kb"] = double(kartBayt) / 1024;
    state.counters["genel_kb"] = double(tabanBayt) / 1024;
    state.counters["sayfa_s"] = kart > 0 ? double(sayfa) * n / kart : 0;
    // Microseconds per printed character.
    const double kartKarakter = kart > 0 && kartYazi.second > 0 ? 1e6 * kart / n / double(kartYazi.second) : 0;
    const double tabanKarakter = taban > 0 && tabanYazi.second > 0 ? 1e6 * taban / n / double(tabanYazi.second) : 0;
    state.counters["karne_us_karakter"] = kartKarakter;
    state.counters["genel_us_karakter"] = tabanKarakter;
    oranYaz(state, "karakter_oran", kartKarakter, tabanKarakter, 2.0);
    state.counters["tepe_mb"] = tepeBellekMb();
}
BENCHMARK(BM_KarnePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}
