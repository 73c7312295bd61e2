#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"

#include "arayuz/io/servis/servis_ayar.h"

#include "esitleme_kagitlari.h"
#include "esitleme_kurulum.h"
#include "yerel_servis.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <memory>
#include <vector>

// A synchronisation run of kind 1 of an installation that holds N papers (each with 4 course
// results, so 5N rows), against the stand-in on 127.0.0.1 in this process: with nothing changed
// since the last run, and with 10 papers edited since; with the service's Date header, or without
// it (the since-time then reaches further back, and every paper of the last while comes again).
// Arguments: papers, changed papers, Date header (1) or none (0).

namespace {

constexpr int sonucPerKagit = 4;

struct Ortam {
    YerelServis servis;
    QString anahtar;
    std::map<std::pair<int, bool>, std::unique_ptr<Kurulum>> kurulumlar;
    std::map<std::pair<int, bool>, QString> hesaplar;
    std::map<std::pair<int, bool>, std::vector<int64_t>> kagitIdleri;
    int64_t sonrakiCihaz = 31;

    Ortam()
    {
        ServisAyar::setZamanAsimlari(600000, 600000, 600000);
        ApiServis::inst()._baglantiNoktasiniSifirla();
        anahtar = servis->hesapEkle(QStringLiteral("degisiklik@ornek.com"), QStringLiteral("gizli123"));
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(anahtar));
        AppEsitlemeServis::kur();
    }

    // The installation of N papers, uploaded and settled by one more run; made on first use.
    // Each has an account of its own, so the service's copy holds only its rows.
    bool etkin(int kagitSayisi, bool tarih)
    {
        const std::pair<int, bool> ad{kagitSayisi, tarih};
        servis->setTarihBasligi(tarih);
        auto& k = kurulumlar[ad];
        if (k) {
            HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(hesaplar[ad]));
            k->etkin();
            return true;
        }
        k = std::make_unique<Kurulum>(sonrakiCihaz++);
        hesaplar[ad] = servis->hesapEkle(QStringLiteral("olcum%1_%2@ornek.com").arg(kagitSayisi).arg(int(tarih)),
                                         QStringLiteral("gizli123"));
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(hesaplar[ad]));
        k->etkin();
        std::vector<KagitEntity> kagitlar = olcumKagitlari(kagitSayisi, sonucPerKagit);
        Veritabani::inst().kagit().ekleToplu(kagitlar);
        for (const KagitEntity& p : kagitlar)
            kagitIdleri[ad].push_back(p.a);
        if (!esitle(1))
            return false;
        // Past the since-time's margin of the upload, so that the runs measured do not get it back
        // (without the Date header they do: that is what they measure).
        QThread::sleep(static_cast<unsigned long>(EsitlemeServis::olculenPayi + 1));
        return esitle(1);
    }

    static bool esitle(int tur)
    {
        auto t = Veritabani::inst().sunucuIleEsitle(tur, false);
        return QCoro::waitFor(t);
    }
};

Ortam* ortam = nullptr;

}  // namespace

static void BM_EsitlemeDegisiklikSonrasi(benchmark::State& state)
{
    const int kagitSayisi = int(state.range(0));
    const int degisen = int(state.range(1));
    const bool tarih = state.range(2) != 0;
    if (!ortam->etkin(kagitSayisi, tarih)) {
        state.SkipWithError("setting up failed");
        return;
    }
    const std::vector<int64_t>& idler = ortam->kagitIdleri[{kagitSayisi, tarih}];
    int tur = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < degisen; ++i) {
            auto kagit = Veritabani::inst().kagit().getirFromPrimaryKey(idler[size_t((tur * degisen + i) % idler.size())], false);
            if (!kagit) {
                state.SkipWithError("paper missing");
                return;
            }
            kagit->d += QLatin1Char('.');
            Veritabani::inst().kagit().guncelle(*kagit, false);
        }
        ++tur;
        state.ResumeTiming();
        if (!Ortam::esitle(1))
            state.SkipWithError("run failed");
    }
    state.counters["satir"] = double(kagitSayisi * (1 + sonucPerKagit));
}
BENCHMARK(BM_EsitlemeDegisiklikSonrasi)
    ->Args({2000, 0, 1})
    ->Args({2000, 10, 1})
    ->Args({30000, 0, 1})
    ->Args({30000, 10, 1})
    ->Args({2000, 0, 0})
    ->Args({2000, 10, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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
