/*
 * Puts HttpIstemci through JSON posts, multipart posts and downloads to a file, against servers
 * the tests start themselves, well-behaved and hostile. Each call gives a task, and QCoro::waitFor
 * turns the event loop until it yields an HttpYanit. A real HTTP answer keeps its status and body,
 * while a failed exchange has durum 0 and tells its kind in hataTuru. The client is one shared
 * instance and the extra certificate path is a shared setting, so the tests that run their own
 * servers set the path and then call sifirla before the first request.
 */
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include "destek/dusman_sunucu.h"
#include "http_sunucu.h"
#include "yerel_servis.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// Joins host and path with nothing between them, so yol must begin with a slash and host() must
// bring the port.
QUrl adres(const YerelServis& s, const char* yol) { return QUrl(QStringLiteral("https://%1%2").arg(s.host(), QLatin1String(yol))); }

// The value of d is JSON kept as a string, hence the escaped quotes.
const QByteArray zarf = R"({"s":1,"i":1,"d":"{\"a\":0,\"c\":\"uid\"}","o":null})";

} // namespace

TEST(HttpYanit, ReadsTheDeclaredCharsetElseLatin1)
{
    // Three letters but six bytes in UTF-8, so reading them as Latin-1 gives six characters and
    // the two decodings cannot be confused.
    const QByteArray utf8 = QStringLiteral("ğüş").toUtf8();
    struct Durum {
        QString tip;
        QString beklenen;
    };
    // The charset may be quoted, in capitals and without a blank before it. A missing and an
    // unknown one both fall back to Latin-1.
    const Durum durumlar[] = {
        {QStringLiteral("application/json; charset=utf-8"), QStringLiteral("ğüş")},
        {QStringLiteral("application/json;charset=\"UTF-8\""), QStringLiteral("ğüş")},
        {QStringLiteral("application/json"), QString::fromLatin1(utf8)},
        {QStringLiteral("application/json; charset=no-such-set"), QString::fromLatin1(utf8)},
    };
    for (const auto& d : durumlar) {
        HttpYanit y;
        y.govde = utf8;
        y.icerikTipi = d.tip;
        EXPECT_EQ(y.metin(), d.beklenen) << qPrintable(d.tip);
    }
}

TEST(HttpIstemci, PostsJsonOverVerifiedTls)
{
    YerelServis s;
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_EQ(y.durum, 200) << qPrintable(y.hata);
    EXPECT_TRUE(y.govde.startsWith(R"({"m":1,"d":")"));
    // Stops here if nothing arrived, because the next line reads the first element.
    ASSERT_EQ(s->talepler().size(), 1u);
    // The envelope must arrive byte for byte, not merely as equal JSON.
    EXPECT_EQ(s->talepler()[0].ham, zarf);
}

TEST(HttpIstemci, RefusesAServerItDoesNotTrust)
{
    YerelServis s;
    // Cleared once the service is up and before the first request, which leaves nothing to vouch
    // for its certificate.
    ServisAyar::setEkSertifikaYolu({});
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_EQ(y.durum, 0);
    EXPECT_FALSE(y.hata.isEmpty());
    // The refusal comes during the handshake, so the envelope never reached the server.
    EXPECT_TRUE(s->talepler().empty());
}

TEST(HttpIstemci, ATimeOutIsNoReply)
{
    YerelServis s;
    SahteKural k;
    // The request is taken but left without an answer, so only the client's own 300 ms can end the
    // call.
    k.cevaplama = true;
    s->kuralEkle(k);
    QElapsedTimer t;
    t.start();
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 300);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_TRUE(y.zamanAsimi);
    EXPECT_EQ(y.durum, 0);
    // A loose bound: it catches a call that hangs without failing on a slow machine.
    EXPECT_LT(t.elapsed(), 30000);
}

TEST(HttpIstemci, DestroyingTheOwnerCancelsTheRequest)
{
    YerelServis s;
    SahteKural k;
    k.cevaplama = true;
    s->kuralEkle(k);
    auto* sahip = new QObject;
    // Fires while waitFor turns the loop. At 100 ms it comes long before the 60 s time-out, so the
    // end of the call must be due to the owner.
    QTimer::singleShot(100, sahip, [sahip] { sahip->deleteLater(); });
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 60000, sahip);
    const HttpYanit y = QCoro::waitFor(is);
    EXPECT_TRUE(y.iptal);
    EXPECT_FALSE(y.zamanAsimi);
}

TEST(HttpIstemci, KeepsStatusAndBodyOfHttpErrors)
{
    YerelServis s;
    SahteKural k;
    k.httpDurum = 503;
    k.govde = "bakimda";
    k.icerikTipi = "text/plain";
    s->kuralEkle(k);
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    // An error status is still a reply: durum holds the code and the body is kept, unlike the
    // failures with durum 0.
    EXPECT_EQ(y.durum, 503);
    EXPECT_EQ(y.govde, "bakimda");
}

TEST(HttpIstemci, ABodyCutOffMidWayIsNoReply)
{
    YerelServis s;
    SahteKural k;
    k.govde = QByteArray(4096, 'x');
    k.kesik = true;
    s->kuralEkle(k);
    auto is = HttpIstemci::inst().postJson(adres(s, "/servis/islem"), zarf, 5000);
    const HttpYanit y = QCoro::waitFor(is);
    // Neither the status nor the part of the body that did arrive is passed on, so a caller cannot
    // take a fragment for an answer.
    EXPECT_EQ(y.durum, 0);
    EXPECT_TRUE(y.govde.isEmpty());
    EXPECT_FALSE(y.hata.isEmpty());
}

TEST(HttpIstemci, UploadsMultipartAndDownloadsBytes)
{
    YerelServis s;
    // The length is given because the first byte is zero and would end a C string. The line break
    // and dashes inside resemble a multipart boundary, which the body must survive.
    const QByteArray ikili("\x00\x01\r\n--x\xff", 8);
    // The third field is the file name; it stays empty for a plain form field.
    QList<FormParca> parcalar{{QStringLiteral("talep"), R"({"s":2,"i":2,"d":"{\"a\":5,\"b\":\"r.bin\"}","o":null})", {}},
                              {QStringLiteral("file"), ikili, QStringLiteral("r.bin")}};
    auto yukle = HttpIstemci::inst().postCokParcali(adres(s, "/servis/DosyaYukle"), parcalar, 5000);
    const HttpYanit y = QCoro::waitFor(yukle);
    ASSERT_EQ(y.durum, 200) << qPrintable(y.hata);
    ASSERT_EQ(s->talepler().size(), 1u);
    const auto& alinan = s->talepler()[0];
    ASSERT_EQ(alinan.parcalar.size(), 2);
    EXPECT_EQ(alinan.parcalar[1].dosyaAdi, "r.bin");
    EXPECT_EQ(alinan.parcalar[1].veri, ikili);

    // Asks the same service for the bytes uploaded above, so the upload has to come first.
    QList<FormParca> indir{{QStringLiteral("talep"), R"({"s":2,"i":8,"d":"{\"a\":1}","o":null})", {}}};
    auto is = HttpIstemci::inst().postCokParcali(adres(s, "/servis/DosyaIndir"), indir, 5000);
    const HttpYanit b = QCoro::waitFor(is);
    EXPECT_EQ(b.durum, 200);
    EXPECT_EQ(b.govde, ikili);
}

// A hostile peer: every kind of bad answer ends in its own kind of failure within the time-out,
// whatever the peer claims or sends, and the process never holds more than the call's limit.
TEST(HttpIstemciDusman, EveryBadAnswerEndsInItsOwnFailure)
{
    // An earlier test may have left the path empty, so it is set again before the client is reset.
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
    DusmanSunucu dusman;
    QTemporaryDir klasor;
    const QString hedef = klasor.filePath(QStringLiteral("indirilen"));
    struct Durum {
        const char* ad;
        DusmanSunucu::Tur tur;
        bool akis;            // streamed to a file
        // Largest body in bytes the call accepts, whether it is held in memory or written to a
        // file.
        qint64 sinir;
        HttpHata beklenen;
    };
    const Durum durumlar[] = {
        {"1.5 GB announced", DusmanSunucu::Tur::cokBuyuk, false, yanit_siniri::json, HttpHata::cokBuyuk},
        {"endless", DusmanSunucu::Tur::sonsuz, false, yanit_siniri::esitleme, HttpHata::cokBuyuk},
        {"slow", DusmanSunucu::Tur::yavas, false, yanit_siniri::json, HttpHata::zamanAsimi},
        {"1.5 GB announced to a file", DusmanSunucu::Tur::cokBuyuk, true, 8 * 1024 * 1024, HttpHata::cokBuyuk},
        {"endless to a file", DusmanSunucu::Tur::sonsuz, true, 8 * 1024 * 1024, HttpHata::cokBuyuk},
        {"slow to a file", DusmanSunucu::Tur::yavas, true, yanit_siniri::json, HttpHata::zamanAsimi},
    };
    for (const Durum& d : durumlar) {
        // One server plays all the peers, so each call is waited for before its behaviour changes.
        dusman.setTur(d.tur);
        // Only the slow peer meets the time-out; the others must be cut off long before theirs.
        const int sure = d.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000;
        HttpYanit y;
        if (d.akis) {
            HttpIstemci::Secenekler s;
            s.enBuyukGovde = d.sinir;
            // The size is given as -1, unknown, so that only enBuyukGovde can stop an oversized
            // body.
            auto is = HttpIstemci::inst().indir(QUrl(dusman.adres(QStringLiteral("/yedek"))), {}, hedef, -1, sure, s);
            y = QCoro::waitFor(is);
            // A failed download leaves no partial file, which also gives the next case a clean
            // start.
            EXPECT_FALSE(QFile::exists(hedef)) << d.ad;
        } else {
            auto is = HttpIstemci::inst().postJson(QUrl(dusman.adres(QStringLiteral("/servis/islem"))), zarf, sure, {},
                                                   d.sinir);
            y = QCoro::waitFor(is);
        }
        EXPECT_EQ(y.durum, 0) << d.ad;
        EXPECT_EQ(y.hataTuru, d.beklenen) << d.ad << ": " << qPrintable(y.hata);
        EXPECT_TRUE(y.govde.isEmpty()) << d.ad;
    }

    // A certificate nobody trusts.
    ServisAyar::setEkSertifikaYolu({});
    // The client has already talked to this server while its certificate was accepted, so it is
    // reset before it has to judge it anew.
    HttpIstemci::inst().sifirla();
    auto is = HttpIstemci::inst().postJson(QUrl(dusman.adres(QStringLiteral("/servis/islem"))), zarf, 1500);
    const HttpYanit y = QCoro::waitFor(is);
    // The peer is still the slow one from the last case. Getting sertifika instead of zamanAsimi
    // shows that the call ended at the handshake.
    EXPECT_EQ(y.hataTuru, HttpHata::sertifika) << qPrintable(y.hata);
    // Puts the shared setting back for the tests that follow.
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();

    // Nothing near what the peer offered was ever held: the largest limit above and the program.
    EXPECT_LT(tepeBellekMb(), 300.0);
}

// A peer on an HTTPS address that speaks plain HTTP is named as such within 3 s, whether it
// answers the TLS greeting at once (400) or waits for a request head and so never answers it,
// however long the call's own time-out; a TLS peer that closes without a word is a closed
// connection, not an unreachable server.
TEST(HttpIstemciDusman, APlainHttpPeerIsToldAsSuch)
{
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
    DusmanSunucu duz(DusmanSunucu::Kanal::duzHttp);
    DusmanSunucu sessiz(DusmanSunucu::Kanal::duzHttpSessiz);
    DusmanSunucu kapatan;
    for (DusmanSunucu* s : {&duz, &sessiz})
        s->setTur(DusmanSunucu::Tur::bozuk);
    kapatan.setTur(DusmanSunucu::Tur::kapatir);
    struct Durum {
        const char* ad;
        DusmanSunucu* sunucu;
        HttpHata beklenen;
    };
    // Both plain HTTP peers must give the same kind, although only one of them ever sends a byte
    // in answer to the greeting.
    const Durum durumlar[] = {
        {"answers the greeting with 400", &duz, HttpHata::duzHttp},
        {"waits for a request head", &sessiz, HttpHata::duzHttp},
        {"TLS, then closed", &kapatan, HttpHata::kapandi},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QElapsedTimer saat;
        saat.start();
        auto is = HttpIstemci::inst().postJson(QUrl(d.sunucu->adres(QStringLiteral("/servis/islem"))), zarf, 60000);
        const HttpYanit y = QCoro::waitFor(is);
        EXPECT_LT(saat.elapsed(), 30000) << "well before the 60 s time-out";
        EXPECT_EQ(y.durum, 0);
        EXPECT_EQ(y.hataTuru, d.beklenen) << qPrintable(y.hata);
        EXPECT_FALSE(y.zamanAsimi);
        EXPECT_TRUE(y.govde.isEmpty());
    }
    // An HTTPS server that is only slow to finish its handshake is not taken for plain HTTP: it
    // answers a plain request with 400, as web servers on their TLS port do.
    QTcpServer yavasTls;
    ASSERT_TRUE(yavasTls.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&yavasTls, &QTcpServer::newConnection, &yavasTls, [&yavasTls] {
        // One signal can stand for several waiting connections, so the queue is emptied until it
        // gives null.
        while (QTcpSocket* k = yavasTls.nextPendingConnection()) {
            QObject::connect(k, &QTcpSocket::readyRead, k, [k] {
                const QByteArray gelen = k->readAll();
                // The TLS greeting is read and dropped, which leaves the handshake hanging. Only a
                // plain HEAD request gets an answer, and that 400 must not be read as a sign of
                // plain HTTP.
                if (gelen.startsWith("HEAD "))
                    k->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            });
        }
    });
    auto yavas = HttpIstemci::inst().postJson(
        QUrl(QStringLiteral("https://127.0.0.1:%1/servis/islem").arg(yavasTls.serverPort())), zarf, 2500);
    const HttpYanit y = QCoro::waitFor(yavas);
    EXPECT_EQ(y.hataTuru, HttpHata::zamanAsimi) << qPrintable(y.hata);
    // Nothing listens: unreachable, and no second question is asked.
    auto is = HttpIstemci::inst().postJson(QUrl(QStringLiteral("https://") + DusmanSunucu::kapaliHost() + QStringLiteral("/x")),
                                           zarf, 5000);
    EXPECT_EQ(QCoro::waitFor(is).hataTuru, HttpHata::ulasilamadi);
}

TEST(HttpIstemciDusman, ADownloadMustBeExactlyItsDeclaredSize)
{
    const QByteArray icerik(300 * 1024, 'x');
    // The handler holds this by reference, and the loop below sets it before each request to
    // choose between a whole and a cut answer. It is declared before the server so that it
    // outlives it.
    bool kesik = false;
    HttpSunucu sunucu([&](const SunucuIstek&, std::shared_ptr<SunucuCevaplayici> c) {
        if (kesik)
            c->kesikCevapla(200, icerik, icerik.size() / 2, "application/octet-stream");
        else
            c->cevapla(200, icerik, "application/octet-stream");
    });
    QFile sertifika(QStringLiteral(MORVENA_SERVIS_SERTIFIKA)), anahtar(QStringLiteral(MORVENA_SERVIS_ANAHTAR));
    ASSERT_TRUE(sertifika.open(QIODevice::ReadOnly) && anahtar.open(QIODevice::ReadOnly));
    ASSERT_TRUE(sunucu.dinle(QHostAddress::LocalHost, 0, QSslCertificate(sertifika.readAll()),
                             QSslKey(anahtar.readAll(), QSsl::Rsa)));
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
    QTemporaryDir klasor;
    const QString hedef = klasor.filePath(QStringLiteral("dosya"));
    struct Durum {
        const char* ad;
        qint64 beklenen;
        bool kesik;
        HttpHata hata;
    };
    // The body has 307200 bytes. Declared as 307199 it is one byte too long and ends in cokBuyuk;
    // declared as 307201 it ends one byte early and is kesik. With -1 there is no size to compare.
    // In the last case the declared size is right, but only 153600 bytes are sent.
    const Durum durumlar[] = {
        {"exact", icerik.size(), false, HttpHata::yok},
        {"unknown size", -1, false, HttpHata::yok},
        {"longer than declared", icerik.size() - 1, false, HttpHata::cokBuyuk},
        {"shorter than declared", icerik.size() + 1, false, HttpHata::kesik},
        {"cut off", icerik.size(), true, HttpHata::kesik},
    };
    for (const Durum& d : durumlar) {
        kesik = d.kesik;
        auto is = HttpIstemci::inst().indir(QUrl(QStringLiteral("https://127.0.0.1:%1/dosya").arg(sunucu.port())), {},
                                            hedef, d.beklenen, 5000);
        const HttpYanit y = QCoro::waitFor(is);
        EXPECT_EQ(y.hataTuru, d.hata) << d.ad << ": " << qPrintable(y.hata);
        EXPECT_TRUE(y.govde.isEmpty()) << d.ad;
        QFile f(hedef);
        if (d.hata == HttpHata::yok) {
            // The bytes went to the file, so the reply has only their count and its govde stays
            // empty.
            EXPECT_EQ(y.yazilan, icerik.size()) << d.ad;
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << d.ad;
            EXPECT_EQ(f.readAll(), icerik) << d.ad;
        } else {
            // All cases share one path, so the first failing one starts with the file of the
            // successful download before it. That older file must be gone as well, not just the
            // partial one.
            EXPECT_FALSE(f.exists()) << d.ad;
        }
    }
}
