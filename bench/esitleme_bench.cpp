#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"

#include "arayuz/io/servis/servis_ayar.h"

#include "esitleme_kagitlari.h"
#include "esitleme_kurulum.h"
#include "yerel_servis.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

// 50,000 rows (10,000 papers and their 40,000 course results) uploaded by one installation in full,
// then downloaded by an empty one (wipe and download), against the stand-in on 127.0.0.1 in this
// process. Each run's peak resident memory (tepeMB, client and stand-in together) is the kernel's
// high-water mark, reset before the run; oncekiMB is the resident memory as the run starts.

namespace {

constexpr int kagitSayisi = 10000;
constexpr int sonucPerKagit = 4;

void tepeyiSifirla()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A memory line of /proc/self/status ("VmHWM", "VmRSS") in megabytes.
double bellekMb(const char* ad)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray onEk = QByteArray(ad) + ':';
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith(onEk))
            return satir.mid(onEk.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

struct Ortam {
    YerelServis servis;
    QString anahtar;
    Kurulum yukleyen{11}, indiren{22};

    Ortam()
    {
        ServisAyar::setZamanAsimlari(600000, 600000, 600000);
        ApiServis::inst()._baglantiNoktasiniSifirla();
        anahtar = servis->hesapEkle(QStringLiteral("olcum@ornek.com"), QStringLiteral("gizli123"));
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(anahtar));
        AppEsitlemeServis::kur();
        yukleyen.etkin();
        std::vector<KagitEntity> kagitlar = olcumKagitlari(kagitSayisi, sonucPerKagit);
        // Papers with their results, through the table base as the application writes them.
        Veritabani::inst().kagit().ekleToplu(kagitlar);
    }
};

Ortam* ortam = nullptr;

bool esitle(int tur)
{
    auto t = Veritabani::inst().sunucuIleEsitle(tur, false);
    return QCoro::waitFor(t);
}

}  // namespace

static void BM_Esitleme50000Yukle(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ortam->yukleyen.etkin();
        tepeyiSifirla();
        state.counters["oncekiMB"] = bellekMb("VmRSS");
        state.ResumeTiming();
        if (!esitle(2))
            state.SkipWithError("upload failed");
    }
    state.counters["satir"] = double(kagitSayisi * (1 + sonucPerKagit));
    state.counters["tepeMB"] = bellekMb("VmHWM");
}
BENCHMARK(BM_Esitleme50000Yukle)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_Esitleme50000BosKurulumaIndir(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ortam->indiren.etkin();
        tepeyiSifirla();
        state.counters["oncekiMB"] = bellekMb("VmRSS");
        state.ResumeTiming();
        if (!esitle(3))
            state.SkipWithError("download failed");
        state.PauseTiming();
        const int64_t n = Veritabani::inst().baglanti().sorgula("SELECT COUNT(*) AS n FROM s").front().tamsayi("n") +
                          Veritabani::inst().baglanti().sorgula("SELECT COUNT(*) AS n FROM d").front().tamsayi("n");
        if (n != kagitSayisi * (1 + sonucPerKagit))
            state.SkipWithError("rows missing after the download");
        state.ResumeTiming();
    }
    state.counters["satir"] = double(kagitSayisi * (1 + sonucPerKagit));
    state.counters["tepeMB"] = bellekMb("VmHWM");
}
BENCHMARK(BM_Esitleme50000BosKurulumaIndir)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ortam o;
    ortam = &o;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Kurulum::kapat();
    return 0;
}
