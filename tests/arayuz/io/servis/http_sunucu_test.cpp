// The stand-in's HTTP server against clients that never finish their request: silent ones,
// trickling ones, ones that announce a body over the limit, many half-sent bodies together, and
// more connections than it keeps.
#include "http_sunucu.h"

#include "destek/kosul_bekle.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class HttpSunucuSinirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HttpSunucu::Sinirlar s;
        s.bostaZamanAsimiMs = 300;
        // Far above what any case here takes unless it is about them.
        s.basliklarSuresiMs = 60000;
        s.govdeSuresiMs = 60000;
        s.enBuyukGovde = 1024 * 1024;
        s.toplamTampon = 1536 * 1024;
        sunucu.setSinirlar(s);
        ASSERT_TRUE(sunucu.dinle(QHostAddress::LocalHost, 0)) << sunucu.hata().toStdString();
    }

    std::unique_ptr<QTcpSocket> baglan()
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, sunucu.port());
        EXPECT_TRUE(s->waitForConnected(2000));
        return s;
    }
    static void bekle(int ms) { kosulGerceklesene([] { return false; }, ms); }
    static QByteArray bas(qsizetype uzunluk)
    {
        return "POST /x HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(uzunluk) + "\r\n\r\n";
    }
    // Runs the loop until the peer has closed the socket; what it answered before.
    static QByteArray kapananaKadarOku(QTcpSocket& s, int ms)
    {
        QByteArray alinan;
        kosulGerceklesene([&] {
            alinan += s.readAll();
            return s.state() == QAbstractSocket::UnconnectedState;
        }, ms);
        return alinan + s.readAll();
    }

    int islenen = 0;
    HttpSunucu sunucu{[this](const SunucuIstek&, std::shared_ptr<SunucuCevaplayici> c) {
        ++islenen;
        c->cevapla(200, "tamam", "text/plain");
    }};
};

TEST_F(HttpSunucuSinirTest, DropsConnectionsThatFallSilentBeforeTheirRequestIsComplete)
{
    auto hicBirSey = baglan();
    auto yarimBas = baglan();
    yarimBas->write("POST /x HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    auto yarimGovde = baglan();
    yarimGovde->write(bas(1000) + QByteArray(400, 'a'));
    ASSERT_TRUE(kosulGerceklesene([&] { return sunucu.tamponToplami() > 400; }, 30000));

    for (QTcpSocket* s : {hicBirSey.get(), yarimBas.get(), yarimGovde.get()})
        EXPECT_TRUE(kapananaKadarOku(*s, 3000).isEmpty());
    EXPECT_EQ(sunucu.okunanBaglantiSayisi(), 0);
    EXPECT_EQ(sunucu.tamponToplami(), 0);
    EXPECT_EQ(islenen, 0);

    // A client that keeps sending is not idle, within the deadlines.
    auto yavas = baglan();
    yavas->write(bas(6));
    for (const char* parca : {"ab", "cd", "ef"}) {
        // A pause shorter than the idle limit: the client is slow, not idle.
        bekle(200);
        yavas->write(parca);
    }
    EXPECT_TRUE(kapananaKadarOku(*yavas, 3000).startsWith("HTTP/1.1 200"));
    EXPECT_EQ(islenen, 1);
}

// Clients learn the server's time from its replies, as from any HTTP server.
TEST_F(HttpSunucuSinirTest, EveryReplySaysTheServersTimeUnlessItsClockGivesNone)
{
    const auto yanit = [this] {
        auto s = baglan();
        s->write(bas(0));
        return kapananaKadarOku(*s, 3000);
    };
    const QByteArray simdi = yanit();
    EXPECT_TRUE(simdi.startsWith("HTTP/1.1 200")) << simdi.toStdString();
    EXPECT_TRUE(simdi.contains("\r\nDate: ")) << simdi.toStdString();

    sunucu.setSaat([] { return std::optional<int64_t>(784111777); });
    const QByteArray sabit = yanit();
    EXPECT_TRUE(sabit.contains("\r\nDate: Sun, 06 Nov 1994 08:49:37 GMT\r\n")) << sabit.toStdString();

    sunucu.setSaat([] { return std::optional<int64_t>(); });
    const QByteArray tarihsiz = yanit();
    EXPECT_TRUE(tarihsiz.startsWith("HTTP/1.1 200")) << tarihsiz.toStdString();
    EXPECT_FALSE(tarihsiz.contains("Date:")) << tarihsiz.toStdString();
}

TEST_F(HttpSunucuSinirTest, RefusesABodyOverTheLimitBeforeItArrives)
{
    auto s = baglan();
    s->write(bas(1024 * 1024 + 1) + QByteArray(1000, 'a'));
    EXPECT_TRUE(kapananaKadarOku(*s, 3000).startsWith("HTTP/1.1 413"));
    EXPECT_EQ(sunucu.tamponToplami(), 0);

    auto sinirda = baglan();
    sinirda->write(bas(1024 * 1024) + QByteArray(1024 * 1024, 'a'));
    EXPECT_TRUE(kapananaKadarOku(*sinirda, 5000).startsWith("HTTP/1.1 200"));
    EXPECT_EQ(islenen, 1);

    auto basSonsuz = baglan();
    basSonsuz->write("GET /x HTTP/1.1\r\nX: " + QByteArray(HttpSunucu::enBuyukBaslik + 10, 'b'));
    EXPECT_TRUE(kapananaKadarOku(*basSonsuz, 3000).startsWith("HTTP/1.1 400"));
}

TEST_F(HttpSunucuSinirTest, HalfSentBodiesTogetherNeverHoldMoreThanTheTotalLimit)
{
    // Four bodies of 900 KB, each sent up to 600 KB: only two fit in the 1.5 MB of all buffers.
    // Silent ones wait long enough here to be counted.
    HttpSunucu::Sinirlar s = sunucu.sinirlar();
    s.bostaZamanAsimiMs = 3000;
    sunucu.setSinirlar(s);
    std::vector<std::unique_ptr<QTcpSocket>> yarimlar;
    for (int i = 0; i < 4; ++i) {
        yarimlar.push_back(baglan());
        QTcpSocket& yeni = *yarimlar.back();
        yeni.write(bas(900 * 1024) + QByteArray(600 * 1024, 'a'));
        kosulGerceklesene([&] { return yeni.bytesToWrite() == 0 || yeni.state() != QAbstractSocket::ConnectedState; }, 3000);
        // Time for the server to read what came: the total held never passes the limit.
        bekle(150);
        EXPECT_LE(sunucu.tamponToplami(), sunucu.sinirlar().toplamTampon);
    }
    EXPECT_EQ(sunucu.okunanBaglantiSayisi(), 2);
    for (int i = 2; i < 4; ++i) {
        // Closed at once; the 503 may be lost to the reset of a socket with unread bytes.
        const QByteArray cevap = kapananaKadarOku(*yarimlar[size_t(i)], 1000);
        EXPECT_EQ(yarimlar[size_t(i)]->state(), QAbstractSocket::UnconnectedState);
        EXPECT_TRUE(cevap.isEmpty() || cevap.startsWith("HTTP/1.1 503")) << cevap.left(40).toStdString();
    }

    // Once the silent ones are dropped, the room is there again.
    ASSERT_TRUE(kosulGerceklesene([&] { return sunucu.okunanBaglantiSayisi() == 0; }, 30000));
    EXPECT_EQ(sunucu.tamponToplami(), 0);
    auto yeni = baglan();
    yeni->write(bas(900 * 1024) + QByteArray(900 * 1024, 'a'));
    EXPECT_TRUE(kapananaKadarOku(*yeni, 5000).startsWith("HTTP/1.1 200"));
    EXPECT_EQ(islenen, 1);
}

// Sends a byte at a time, each well within the idle limit, until the server closes; what it
// answered and how many bytes went out.
std::pair<QByteArray, int> damlat(QTcpSocket& s, const QByteArray& bayt, int enCok)
{
    QByteArray alinan;
    int giden = 0;
    while (s.state() == QAbstractSocket::ConnectedState && giden < enCok) {
        s.write(bayt.mid(giden % bayt.size(), 1));
        ++giden;
        kosulGerceklesene([&] {
            alinan += s.readAll();
            return s.state() != QAbstractSocket::ConnectedState;
        }, 60);
    }
    return {alinan + s.readAll(), giden};
}

// A head not in by its deadline is closed without a word; a body cut at its deadline is told
// "408 Request Timeout" before the close.
TEST_F(HttpSunucuSinirTest, ATricklingHeadOrBodyIsClosedAtItsDeadline)
{
    // Each byte comes well within the idle limit, so only the deadlines can end these.
    HttpSunucu::Sinirlar s = sunucu.sinirlar();
    s.bostaZamanAsimiMs = 5000;
    s.basliklarSuresiMs = 400;
    s.govdeSuresiMs = 400;
    sunucu.setSinirlar(s);

    auto bas = baglan();
    const auto [basCevap, basGiden] = damlat(*bas, "GET /x HTTP/1.1\r\nX-Uzun: " + QByteArray(1000, 'a'), 2000);
    EXPECT_EQ(bas->state(), QAbstractSocket::UnconnectedState) << "still open after " << basGiden << " bytes";
    EXPECT_TRUE(basCevap.isEmpty());

    auto govde = baglan();
    govde->write(HttpSunucuSinirTest::bas(100000));
    const auto [govdeCevap, govdeGiden] = damlat(*govde, QByteArray(100, 'b'), 2000);
    EXPECT_EQ(govde->state(), QAbstractSocket::UnconnectedState) << "still open after " << govdeGiden << " bytes";
    EXPECT_TRUE(govdeCevap.startsWith("HTTP/1.1 408 Request Timeout\r\n")) << govdeCevap.left(40).toStdString();
    EXPECT_EQ(islenen, 0);
    EXPECT_EQ(sunucu.okunanBaglantiSayisi(), 0);
    EXPECT_EQ(sunucu.tamponToplami(), 0);

    // A request that comes whole in time is answered.
    auto tam = baglan();
    tam->write(HttpSunucuSinirTest::bas(3) + "abc");
    EXPECT_TRUE(kapananaKadarOku(*tam, 3000).startsWith("HTTP/1.1 200"));
    EXPECT_EQ(islenen, 1);
}

// At the cap a new connection takes the place of the one that has waited longest without a
// whole head, silent or trickling; only when every open one has its head in is it refused.
TEST_F(HttpSunucuSinirTest, AtTheCapTheOldestWithoutAHeadMakesRoom)
{
    HttpSunucu::Sinirlar s = sunucu.sinirlar();
    s.bostaZamanAsimiMs = 60000;
    s.enCokBaglanti = 3;
    sunucu.setSinirlar(s);
    std::vector<std::unique_ptr<QTcpSocket>> bekleyen;
    const auto acik = [&](int n) { return kosulGerceklesene([&] { return sunucu.acikBaglantiSayisi() == n; }, 2000); };
    // The oldest says nothing; the second has half a head; the third waits with its head in.
    bekleyen.push_back(baglan());
    ASSERT_TRUE(acik(1));
    bekleyen.push_back(baglan());
    bekleyen.back()->write("GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    ASSERT_TRUE(acik(2));
    bekleyen.push_back(baglan());
    bekleyen.back()->write(bas(4) + "ab");
    ASSERT_TRUE(acik(3));

    const auto istek = [&] {
        auto yeni = baglan();
        yeni->write(bas(0));
        return kapananaKadarOku(*yeni, 3000);
    };
    const auto kapandi = [](QTcpSocket& k) {
        return kosulGerceklesene([&] { return k.state() == QAbstractSocket::UnconnectedState; }, 2000);
    };
    EXPECT_TRUE(istek().startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(kapandi(*bekleyen[0]));
    EXPECT_EQ(bekleyen[1]->state(), QAbstractSocket::ConnectedState);
    // Full again with a newer silent one: the half head, older, goes.
    ASSERT_TRUE(acik(2));
    bekleyen.push_back(baglan());
    ASSERT_TRUE(acik(3));
    EXPECT_TRUE(istek().startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(kapandi(*bekleyen[1]));
    EXPECT_EQ(bekleyen[3]->state(), QAbstractSocket::ConnectedState);
    // The one whose head is in keeps its place and is answered when its body is done.
    EXPECT_EQ(bekleyen[2]->state(), QAbstractSocket::ConnectedState);
    bekleyen[2]->write("cd");
    EXPECT_TRUE(kapananaKadarOku(*bekleyen[2], 3000).startsWith("HTTP/1.1 200"));
    EXPECT_EQ(islenen, 3);

    // Every place taken by a request the handler holds: a new one is refused.
    std::vector<std::shared_ptr<SunucuCevaplayici>> tutulan;
    HttpSunucu tutan([&](const SunucuIstek&, std::shared_ptr<SunucuCevaplayici> c) { tutulan.push_back(std::move(c)); });
    HttpSunucu::Sinirlar t = s;
    t.enCokBaglanti = 2;
    tutan.setSinirlar(t);
    ASSERT_TRUE(tutan.dinle(QHostAddress::LocalHost, 0));
    std::vector<std::unique_ptr<QTcpSocket>> tutanlar;
    for (int i = 0; i < 2; ++i) {
        tutanlar.push_back(std::make_unique<QTcpSocket>());
        tutanlar.back()->connectToHost(QHostAddress::LocalHost, tutan.port());
        tutanlar.back()->write(bas(0));
    }
    ASSERT_TRUE(kosulGerceklesene([&] { return tutulan.size() == 2; }, 30000));
    QTcpSocket fazla;
    fazla.connectToHost(QHostAddress::LocalHost, tutan.port());
    fazla.write(bas(0));
    EXPECT_TRUE(kapananaKadarOku(fazla, 3000).startsWith("HTTP/1.1 503"));
    EXPECT_EQ(tutan.acikBaglantiSayisi(), 2);
    // An answered one makes room again.
    tutulan.front()->cevapla(200, "tamam", "text/plain");
    EXPECT_TRUE(kapananaKadarOku(*tutanlar.front(), 3000).startsWith("HTTP/1.1 200"));
    ASSERT_TRUE(kosulGerceklesene([&] { return tutan.acikBaglantiSayisi() == 1; }, 30000));
    QTcpSocket sonra;
    sonra.connectToHost(QHostAddress::LocalHost, tutan.port());
    sonra.write(bas(0));
    ASSERT_TRUE(kosulGerceklesene([&] { return tutulan.size() == 3; }, 30000));
}

TEST_F(HttpSunucuSinirTest, OverTlsTheHeadDeadlineCoversTheHandshakeAndTheCapMakesRoom)
{
    QFile sertifikaDosya(QStringLiteral(MORVENA_SERVIS_SERTIFIKA)), anahtarDosya(QStringLiteral(MORVENA_SERVIS_ANAHTAR));
    ASSERT_TRUE(sertifikaDosya.open(QIODevice::ReadOnly) && anahtarDosya.open(QIODevice::ReadOnly));
    const QSslCertificate sertifika(sertifikaDosya.readAll());
    HttpSunucu tls([this](const SunucuIstek&, std::shared_ptr<SunucuCevaplayici> c) {
        ++islenen;
        c->cevapla(200, "tamam", "text/plain");
    });
    HttpSunucu::Sinirlar s = sunucu.sinirlar();
    s.bostaZamanAsimiMs = 60000;
    s.basliklarSuresiMs = 400;
    s.enCokBaglanti = 2;
    tls.setSinirlar(s);
    ASSERT_TRUE(tls.dinle(QHostAddress::LocalHost, 0, sertifika, QSslKey(anahtarDosya.readAll(), QSsl::Rsa)));
    auto sifreli = [&] {
        auto k = std::make_unique<QSslSocket>();
        QSslConfiguration c = k->sslConfiguration();
        c.addCaCertificate(sertifika);
        k->setSslConfiguration(c);
        // Seen at the signal: a refused one may be closed again before the loop looks.
        auto oldu = std::make_shared<bool>(false);
        QObject::connect(k.get(), &QSslSocket::encrypted, [oldu] { *oldu = true; });
        k->connectToHostEncrypted(QStringLiteral("127.0.0.1"), tls.port());
        // The server runs on this thread: the loop turns while the handshake goes on.
        EXPECT_TRUE(kosulGerceklesene([&] { return *oldu; }, 30000)) << k->errorString().toStdString();
        return k;
    };

    // One never starts its handshake: plain TCP, silent. At the cap it is the one that makes room.
    QTcpSocket sessiz;
    sessiz.connectToHost(QHostAddress::LocalHost, tls.port());
    ASSERT_TRUE(kosulGerceklesene([&] { return tls.acikBaglantiSayisi() == 1; }, 30000));
    auto ilk = sifreli();
    ASSERT_TRUE(kosulGerceklesene([&] { return tls.acikBaglantiSayisi() == 2; }, 30000));
    auto yeni = sifreli();
    EXPECT_TRUE(kapananaKadarOku(sessiz, 3000).isEmpty());
    yeni->write(bas(0));
    EXPECT_TRUE(kapananaKadarOku(*yeni, 3000).startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(kapananaKadarOku(*ilk, 5000).isEmpty()) << "no head by its deadline";
    auto son = sifreli();
    son->write(bas(0));
    EXPECT_TRUE(kapananaKadarOku(*son, 3000).startsWith("HTTP/1.1 200"));
    EXPECT_EQ(islenen, 2);
}

} // namespace
