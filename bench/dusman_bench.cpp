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

#include "bench_destek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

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

// The local stand-in of the maker's service, the real program with its own limits, under 1,000
// connections that trickle their head a byte a second and 300 requests that announce 60 MB and
// send 1 MB of it (300 MB offered against its 192 MB for unfinished requests), while a normal
// request goes every 250 ms. Loopback only, for about 15 s. Figures: when the trickling ones were
// closed (seconds from their connect: the head deadline is 10 s), how many large ones were held
// and refused, how many normal requests were answered and their slowest answer, and the server's
// resident memory before and at its peak (kernel high-water mark of its process).
namespace {

// Resident memory of a process, now and at its peak.
struct ServisSurecDurum {
    double tepeMb = 0;
    double simdiMb = 0;
};

ServisSurecDurum servisBellegi(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    ServisSurecDurum d;
    if (!f.open(QIODevice::ReadOnly))
        return d;
    for (const QByteArray& satir : f.readAll().split('\n')) {
        auto kb = [&](const char* ad) { return satir.mid(qsizetype(strlen(ad))).trimmed().split(' ').value(0).toDouble() / 1024.0; };
        if (satir.startsWith("VmHWM:"))
            d.tepeMb = kb("VmHWM:");
        else if (satir.startsWith("VmRSS:"))
            d.simdiMb = kb("VmRSS:");
    }
    return d;
}

// The sockets a process holds open now.
int soketSayisi(qint64 pid)
{
    const QString klasor = QStringLiteral("/proc/%1/fd/").arg(pid);
    int n = 0;
    for (const QString& ad : QDir(klasor).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char hedef[64] = {};
        const ssize_t uzunluk = readlink(QFile::encodeName(klasor + ad).constData(), hedef, sizeof(hedef) - 1);
        n += uzunluk > 0 && std::strncmp(hedef, "socket:", 7) == 0 ? 1 : 0;
    }
    return n;
}

// Room for the connections of both ends in this process and the server's.
bool taniticiYeter(rlim_t gereken)
{
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0)
        return false;
    if (r.rlim_cur >= gereken)
        return true;
    if (r.rlim_max < gereken)
        return false;
    r.rlim_cur = gereken;
    return setrlimit(RLIMIT_NOFILE, &r) == 0;
}

// Starts the stand-in on a free port of 127.0.0.1; 0 when it did not come up within 10 s.
quint16 servisiBaslat(QProcess& servis, const QTemporaryDir& klasor)
{
    const QString portDosyasi = klasor.filePath(QStringLiteral("port"));
    servis.start(QStringLiteral(MORVENA_SERVIS_PROGRAMI),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--veritabani"),
                  klasor.filePath(QStringLiteral("servis.db")), QStringLiteral("--port-dosyasi"), portDosyasi});
    QElapsedTimer saat;
    saat.start();
    quint16 port = 0;
    while (port == 0 && saat.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QFile f(portDosyasi);
        if (f.open(QIODevice::ReadOnly))
            port = quint16(f.readAll().trimmed().toUInt());
    }
    return port;
}

void servisiDurdur(QProcess& servis)
{
    servis.terminate();
    if (!servis.waitForFinished(5000))
        servis.kill();
    servis.waitForFinished(5000);
}

} // namespace

static void BM_YerelServisKusatma(benchmark::State& state)
{
    constexpr int damlayanSayisi = 1000;
    constexpr int buyukSayisi = 300;
    constexpr qint64 duyurulan = 60LL * 1024 * 1024;
    const QByteArray gonderilen(1024 * 1024, 'x');
    if (!taniticiYeter(4096)) {
        state.SkipWithError("not enough file descriptors for 1,300 connections");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir klasor;
        QProcess servis;
        const quint16 port = servisiBaslat(servis, klasor);
        QElapsedTimer saat;
        if (port == 0) {
            state.SkipWithError("the stand-in did not start");
            return;
        }
        const qint64 pid = servis.processId();
        const double onceMb = servisBellegi(pid).simdiMb;

        struct Damlayan {
            std::unique_ptr<QTcpSocket> soket;
            qint64 acildi = 0;
            qint64 kapandi = -1;
            int giden = 0;
        };
        struct Buyuk {
            std::unique_ptr<QTcpSocket> soket;
            QByteArray cevap;
        };
        const QByteArray basSatirlari = "GET /assets/app/5/durum.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Damla: " + QByteArray(4000, 'd');
        std::vector<Damlayan> damlayanlar(damlayanSayisi);
        std::vector<Buyuk> buyukler(buyukSayisi);
        saat.restart();
        for (Damlayan& d : damlayanlar) {
            d.soket = std::make_unique<QTcpSocket>();
            // From the call on: the server's accept, where its deadline starts, is later still.
            d.acildi = saat.elapsed();
            d.soket->connectToHost(QHostAddress::LocalHost, port);
            Damlayan* p = &d;
            QObject::connect(d.soket.get(), &QTcpSocket::disconnected, [p, &saat] { p->kapandi = saat.elapsed(); });
        }
        // The large ones a moment later, so that the server has taken the trickling ones in first.
        while (saat.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (Buyuk& b : buyukler) {
            b.soket = std::make_unique<QTcpSocket>();
            b.soket->connectToHost(QHostAddress::LocalHost, port);
            Buyuk* p = &b;
            QObject::connect(b.soket.get(), &QTcpSocket::connected, [p, &gonderilen] {
                p->soket->write("POST /servis/islem HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(duyurulan) + "\r\n\r\n");
                p->soket->write(gonderilen);
            });
            QObject::connect(b.soket.get(), &QTcpSocket::readyRead, [p] { p->cevap += p->soket->readAll().left(64); });
        }

        int normalGiden = 0, normalCevap = 0;
        qint64 enYavasMs = 0;
        std::unique_ptr<QTcpSocket> normal;
        qint64 normalBasladi = 0;
        QByteArray normalAlinan;
        qint64 sonDamla = 0, sonNormal = -1000;
        while (saat.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const qint64 t = saat.elapsed();
            // A byte a second from each trickling connection, far within the idle limit.
            if (t - sonDamla >= 1000) {
                sonDamla = t;
                for (Damlayan& d : damlayanlar)
                    if (d.kapandi < 0 && d.soket->state() == QAbstractSocket::ConnectedState)
                        d.soket->write(basSatirlari.mid(d.giden++ % basSatirlari.size(), 1));
            }
            if (normal) {
                normalAlinan += normal->readAll();
                if (normalAlinan.startsWith("HTTP/1.1 ")) {
                    ++normalCevap;
                    enYavasMs = std::max(enYavasMs, t - normalBasladi);
                    normal.reset();
                } else if (t - normalBasladi > 5000) {
                    normal.reset();
                }
            }
            if (!normal && t - sonNormal >= 250) {
                sonNormal = t;
                ++normalGiden;
                normalBasladi = t;
                normalAlinan.clear();
                normal = std::make_unique<QTcpSocket>();
                normal->connectToHost(QHostAddress::LocalHost, port);
                normal->write("GET /assets/app/5/durum.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            }
        }
        // The kernel's high-water mark of the server's process: its peak over the whole run.
        const double tepeMb = servisBellegi(pid).tepeMb;

        int kapanan = 0;
        qint64 ilkKapanis = -1, sonKapanis = 0;
        for (const Damlayan& d : damlayanlar)
            if (d.kapandi >= 0) {
                ++kapanan;
                const qint64 sure = d.kapandi - d.acildi;
                ilkKapanis = ilkKapanis < 0 ? sure : std::min(ilkKapanis, sure);
                sonKapanis = std::max(sonKapanis, sure);
            }
        // A refused one is closed with bytes unread, so its 503 may be lost to the reset.
        int reddedilen = 0, tutulan = 0, cevap503 = 0;
        for (const Buyuk& b : buyukler) {
            cevap503 += b.cevap.startsWith("HTTP/1.1 503") ? 1 : 0;
            if (b.soket->state() == QAbstractSocket::ConnectedState && b.cevap.isEmpty())
                ++tutulan;
            else
                ++reddedilen;
        }
        state.counters["damlayanKapanan"] = kapanan;
        state.counters["ilkKapanisS"] = double(ilkKapanis) / 1000.0;
        state.counters["sonKapanisS"] = double(sonKapanis) / 1000.0;
        state.counters["buyukTutulan"] = tutulan;
        state.counters["buyukReddedilen"] = reddedilen;
        state.counters["buyuk503"] = cevap503;
        state.counters["normalGiden"] = normalGiden;
        state.counters["normalCevap"] = normalCevap;
        state.counters["normalEnYavasMs"] = double(enYavasMs);
        state.counters["sunucuOnceMB"] = onceMb;
        state.counters["sunucuTepeMB"] = tepeMb;
        hedefYaz(state, "sunucuTepeMB", 300);
        // Said also when an aim is missed, as a skipped run shows no counters.
        std::fprintf(stderr,
                     "stand-in: %d/%d trickling closed after %.2f-%.2f s; large held %d, refused %d (%d saw the 503); normal %d/%d, "
                     "slowest %lld ms; server %.1f MB before, peak %.1f MB\n",
                     kapanan, damlayanSayisi, double(ilkKapanis) / 1000.0, double(sonKapanis) / 1000.0, tutulan, reddedilen, cevap503,
                     normalCevap, normalGiden, static_cast<long long>(enYavasMs), onceMb, tepeMb);
        // None before the deadline, all well before the idle limit (30 s) that their bytes keep
        // restarting; the spread is the server's accepts and this loop running late under load.
        if (kapanan != damlayanSayisi || ilkKapanis < 10000 || sonKapanis > 14000)
            state.SkipWithError("trickling connections were not closed at the head deadline");
        else if (normalCevap != normalGiden)
            state.SkipWithError("a normal request went unanswered");
        else if (tepeMb >= 300)
            state.SkipWithError("the server's peak passed 300 MB");

        damlayanlar.clear();
        buyukler.clear();
        servisiDurdur(servis);
    }
}
BENCHMARK(BM_YerelServisKusatma)->Unit(benchmark::kSecond)->Iterations(1);

// The stand-in with 2,000 connections open that never say a word (its cap), while a normal
// request goes every 100 ms for 5 s, all before the idle ones' head deadline (10 s): each is
// answered, an idle one making room for it, none refused with 503. Figures: the normal requests
// sent, answered and refused, their slowest answer, how many idle ones the server closed to make
// room, and the server's resident memory at its peak.
static void BM_YerelServisBostaBaglantilar(benchmark::State& state)
{
    constexpr int bostaSayisi = 2000;
    if (!taniticiYeter(4096)) {
        state.SkipWithError("not enough file descriptors for 2,000 connections");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir klasor;
        QProcess servis;
        const quint16 port = servisiBaslat(servis, klasor);
        if (port == 0) {
            state.SkipWithError("the stand-in did not start");
            return;
        }
        const qint64 pid = servis.processId();
        std::vector<std::unique_ptr<QTcpSocket>> bostalar(bostaSayisi);
        int baglanan = 0, kapanan = 0, sunucuda = 0;
        const int dinleyen = soketSayisi(pid);
        QElapsedTimer saat;
        saat.start();
        for (auto& b : bostalar) {
            b = std::make_unique<QTcpSocket>();
            QObject::connect(b.get(), &QTcpSocket::connected, [&baglanan] { ++baglanan; });
            QObject::connect(b.get(), &QTcpSocket::disconnected, [&kapanan] { ++kapanan; });
            b->connectToHost(QHostAddress::LocalHost, port);
        }
        // Until the server holds them all, well within their deadline.
        while ((baglanan < bostaSayisi || (sunucuda = soketSayisi(pid) - dinleyen) < bostaSayisi) && saat.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        const int kapananOnce = kapanan;

        int normalGiden = 0, normalCevap = 0, normal503 = 0;
        qint64 enYavasMs = 0;
        std::unique_ptr<QTcpSocket> normal;
        qint64 normalBasladi = 0, sonNormal = -1000;
        QByteArray normalAlinan;
        saat.restart();
        while (saat.elapsed() < 5000 || normal) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const qint64 t = saat.elapsed();
            if (normal) {
                normalAlinan += normal->readAll();
                if (normalAlinan.size() >= 12) {
                    ++normalCevap;
                    normal503 += normalAlinan.startsWith("HTTP/1.1 503") ? 1 : 0;
                    enYavasMs = std::max(enYavasMs, t - normalBasladi);
                    normal.reset();
                } else if (t - normalBasladi > 3000) {
                    normal.reset();
                }
            }
            if (!normal && t < 5000 && t - sonNormal >= 100) {
                sonNormal = t;
                ++normalGiden;
                normalBasladi = t;
                normalAlinan.clear();
                normal = std::make_unique<QTcpSocket>();
                normal->connectToHost(QHostAddress::LocalHost, port);
                normal->write("GET /assets/app/5/durum.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            }
        }
        const double tepeMb = servisBellegi(pid).tepeMb;
        state.counters["bostaBaglanan"] = baglanan;
        state.counters["sunucuSoketi"] = sunucuda;
        state.counters["bostaKapatilan"] = kapanan - kapananOnce;
        state.counters["normalGiden"] = normalGiden;
        state.counters["normalCevap"] = normalCevap;
        state.counters["normal503"] = normal503;
        state.counters["normalEnYavasMs"] = double(enYavasMs);
        state.counters["sunucuTepeMB"] = tepeMb;
        hedefYaz(state, "sunucuTepeMB", 300);
        std::fprintf(stderr,
                     "stand-in with %d idle connections: normal %d/%d answered, %d refused with 503, slowest %lld ms; "
                     "%d idle closed to make room; server peak %.1f MB\n",
                     baglanan, normalCevap, normalGiden, normal503, static_cast<long long>(enYavasMs),
                     kapanan - kapananOnce, tepeMb);
        if (baglanan < bostaSayisi || sunucuda < bostaSayisi)
            state.SkipWithError("the idle connections did not all reach the server");
        else if (normalCevap != normalGiden || normal503 > 0)
            state.SkipWithError("a normal request went unanswered or was refused");
        else if (tepeMb >= 300)
            state.SkipWithError("the server's peak passed 300 MB");
        bostalar.clear();
        servisiDurdur(servis);
    }
}
BENCHMARK(BM_YerelServisBostaBaglantilar)->Unit(benchmark::kSecond)->Iterations(1);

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
