#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_istemci.h"
#include "smsgonderici/saglayici_base.h"
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_gonderici.h"

#include "destek/dusman_sunucu.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

// Each client of the program against a hostile server on 127.0.0.1 in this process: a reply that
// announces 1.5 GB (cokBuyuk), one that never ends (sonsuz), one that trickles (yavas). Each run
// must end in a failure; tepeMB is the process's peak resident memory during the run (the
// kernel's high-water mark, reset first), sunucuMB what the server managed to send before the
// client stopped reading.

namespace {

void tepeyiSifirla()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Ortam {
    DusmanSunucu dusman;
    QTemporaryDir klasor;

    Ortam()
    {
        ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        ServisAyar::setHost(dusman.host());
        ServisAyar::setZamanAsimlari(2000, 2000, 2000);
        smsgonderici::SmsAyar::setAdres(1, dusman.adres(QStringLiteral("/panel/smsgonderNNpost.php")));
        smsgonderici::SmsAyar::setZamanAsimiMs(2000);
        eokul::EokulAyar::setHost(eokul::EokulAyar::Site::eokul, dusman.host());
        eokul::EokulAyar::setZamanAsimiMs(2000);
        GoogleDriveApi::setZamanAsimlari(2000, 2000);
        HttpIstemci::inst().sifirla();
    }
};

Ortam* ortam = nullptr;

// Runs one client call; false when it wrongly succeeded.
using Istemci = std::function<bool()>;

bool hesapServisi()
{
    auto t = LumarkaServis::inst().postJson(2, 4);
    return !QCoro::waitFor(t);
}

bool esitleme()
{
    auto t = LumarkaServis::inst().postGenerik("{}", std::string("belirtec"));
    return !QCoro::waitFor(t);
}

bool destekDosyasi()
{
    auto t = LumarkaServis::inst().dosyaIndir(R"({"a":1})", 8, 2);
    return !QCoro::waitFor(t);
}

bool sms()
{
    smsgonderici::GuvenSmsSaglayici h;
    h.a = QStringLiteral("1");
    h.b = QStringLiteral("okul");
    h.c = QStringLiteral("parola");
    auto g = smsgonderici::SmsGonderici::getGonderici(h.getSifreliJson(), 1);
    auto t = g->gonder({{QStringLiteral("5321234567"), QStringLiteral("Deneme")}});
    return !QCoro::waitFor(t).isBasarili;
}

// True when the task failed; QCoro::waitFor never returns from a task that throws.
template <class T>
QCoro::Task<bool> basarisiz(QCoro::Task<T>& gorev)
{
    try {
        co_await gorev;
        co_return false;
    } catch (const std::exception&) {
        co_return true;
    }
}

bool eokulSayfasi()
{
    eokul::EokulIstemci istemci(std::nullopt);
    auto t = istemci.get(eokul::EokulAyar::adres(eokul::EokulAyar::Site::eokul, QStringLiteral("/Main.aspx")));
    auto b = basarisiz(t);
    return QCoro::waitFor(b);
}

bool font()
{
    // The font download's call: a font file's limit.
    auto t = HttpIstemci::inst().get(QUrl(ortam->dusman.adres(QStringLiteral("/s/roboto/v1/a.ttf"))),
                                     ServisAyar::dosyaZamanAsimiMs(), {}, yanit_siniri::font);
    return !QCoro::waitFor(t).isBasarili();
}

bool driveYedegi()
{
    GoogleDriveApi api(QUrl(ortam->dusman.adres(QString())), GoogleAuthClient({{"Authorization", "Bearer x"}}));
    const QString yol = ortam->klasor.filePath(QStringLiteral("MorvenaYedek.myd"));
    // A backup the listing said is 50 MB.
    auto t = api.indir(QStringLiteral("id"), yol, 50LL * 1024 * 1024);
    auto b = basarisiz(t);
    return QCoro::waitFor(b) && !QFile::exists(yol);
}

void calistir(benchmark::State& state, const Istemci& istemci)
{
    const auto tur = DusmanSunucu::Tur(state.range(0));
    ortam->dusman.setTur(tur);
    double tepe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tepeyiSifirla();
        const qint64 once = ortam->dusman.gonderilen();
        state.ResumeTiming();
        if (!istemci())
            state.SkipWithError("the hostile reply was taken as an answer");
        state.PauseTiming();
        tepe = std::max(tepe, tepeBellekMb());
        state.counters["sunucuMB"] = double(ortam->dusman.gonderilen() - once) / (1024.0 * 1024.0);
        state.ResumeTiming();
    }
    state.counters["tepeMB"] = tepe;
    state.SetLabel(tur == DusmanSunucu::Tur::cokBuyuk ? "1.5 GB" : tur == DusmanSunucu::Tur::sonsuz ? "endless" : "slow");
}

void turler(benchmark::internal::Benchmark* b)
{
    b->Arg(int(DusmanSunucu::Tur::cokBuyuk))->Arg(int(DusmanSunucu::Tur::sonsuz))->Arg(int(DusmanSunucu::Tur::yavas));
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

static void BM_HesapServisi(benchmark::State& s) { calistir(s, hesapServisi); }
BENCHMARK(BM_HesapServisi)->Apply(turler);
static void BM_Esitleme(benchmark::State& s) { calistir(s, esitleme); }
BENCHMARK(BM_Esitleme)->Apply(turler);
static void BM_DestekDosyasi(benchmark::State& s) { calistir(s, destekDosyasi); }
BENCHMARK(BM_DestekDosyasi)->Apply(turler);
static void BM_Sms(benchmark::State& s) { calistir(s, sms); }
BENCHMARK(BM_Sms)->Apply(turler);
static void BM_Eokul(benchmark::State& s) { calistir(s, eokulSayfasi); }
BENCHMARK(BM_Eokul)->Apply(turler);
static void BM_Font(benchmark::State& s) { calistir(s, font); }
BENCHMARK(BM_Font)->Apply(turler);
static void BM_DriveYedegi(benchmark::State& s) { calistir(s, driveYedegi); }
BENCHMARK(BM_DriveYedegi)->Apply(turler);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ortam o;
    ortam = &o;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
