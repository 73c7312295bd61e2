/*
 * Runs a local TCP or TLS server that gives each connection one scripted answer, and reads this
 * process's peak memory. The constructor sets up the listener and its signal handlers; everything
 * after that is driven by socket events. Arriving bytes lead to basla, directly over TLS or
 * through duzOku over plain HTTP, and basla either finishes a short answer or leaves a timer or
 * pompala feeding the body. Progress of a single connection lives in dynamic properties on its
 * socket, while the counters in the object add up over all connections.
 */
#include "destek/dusman_sunucu.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include <stdexcept>

namespace {

constexpr qint64 parca = 64 * 1024;
// The level is checked before a whole chunk is written, so a plain socket's queue can reach just
// under 256 + 64 = 320 KB.
constexpr qint64 enFazlaKuyruk = 256 * 1024;

} // namespace

DusmanSunucu::DusmanSunucu(Kanal kanal) : _kanal(kanal)
{
    if (kanal == Kanal::tls) {
        const QList<QSslCertificate> sertifikalar = QSslCertificate::fromPath(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        QFile anahtar(QStringLiteral(MORVENA_SERVIS_ANAHTAR));
        if (sertifikalar.isEmpty() || !anahtar.open(QIODevice::ReadOnly))
            throw std::runtime_error("the stand-in's certificate or key cannot be read");
        auto* ssl = new QSslServer;
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(sertifikalar.first());
        c.setPrivateKey(QSslKey(&anahtar, QSsl::Rsa));
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(c);
        _sunucu.reset(ssl);
    } else {
        _sunucu = std::make_unique<QTcpServer>();
    }
    // With TLS a connection shows up here only after its handshake has succeeded, so refused
    // handshakes do not raise the count.
    QObject::connect(_sunucu.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = _sunucu->nextPendingConnection()) {
            ++_baglanti;
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (_kanal != Kanal::tls)
                    return duzOku(s);
                // The answer starts once the request has begun to arrive.
                s->readAll();
                // A request may arrive in several pieces; without this mark each piece would start
                // another answer on the same socket.
                if (!s->property("basladi").toBool()) {
                    s->setProperty("basladi", true);
                    basla(s);
                }
            });
        }
    });
    // Port 0 lets the system pick a free port, which port() then reports.
    if (!_sunucu->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error(_sunucu->errorString().toStdString());
}

// Defined here because the header only forward-declares QTcpServer, and unique_ptr needs the full
// type to delete it.
DusmanSunucu::~DusmanSunucu() = default;

quint16 DusmanSunucu::port() const { return _sunucu->serverPort(); }

QString DusmanSunucu::host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

QString DusmanSunucu::kapaliHost()
{
    // Listening briefly finds a free port; the local server releases it on return, after the
    // string is built.
    QTcpServer kapali;
    if (!kapali.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error(kapali.errorString().toStdString());
    return QStringLiteral("127.0.0.1:%1").arg(kapali.serverPort());
}

void DusmanSunucu::duzOku(QTcpSocket* soket)
{
    if (soket->property("basladi").toBool()) {
        soket->readAll();
        return;
    }
    // A request head is a few hundred bytes; more is kept no longer.
    const QByteArray gelen = (soket->property("gelen").toByteArray() + soket->readAll()).left(64 * 1024);
    soket->setProperty("gelen", gelen);
    static const QRegularExpression istekSatiri(QStringLiteral("^[A-Z]+ "));
    // A TLS greeting begins with the byte 0x16, not a capital letter, so it fails this test, while
    // "GET /" passes.
    const bool istek = istekSatiri.match(QString::fromLatin1(gelen.left(16))).hasMatch();
    const bool basTamam = gelen.contains("\r\n\r\n");
    if (_kanal == Kanal::duzHttpSessiz && !basTamam)
        return;
    if (!istek) {
        soket->setProperty("basladi", true);
        soket->write("HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\nContent-Length: 11\r\nConnection: close\r\n\r\n"
                     "Bad Request");
        // Closes only after the queued bytes have gone out, so the client still gets the whole
        // reply.
        soket->disconnectFromHost();
        return;
    }
    if (!basTamam)
        return;
    soket->setProperty("basladi", true);
    basla(soket);
}

void DusmanSunucu::basla(QTcpSocket* soket)
{
    const auto kisa = [this, soket](const QByteArray& durum, const QByteArray& tip, const QByteArray& govde) {
        soket->write("HTTP/1.1 " + durum + "\r\nContent-Type: " + tip + "\r\nContent-Length: " +
                     QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde);
        _gonderilen += govde.size();
        soket->disconnectFromHost();
    };
    switch (_tur) {
    case Tur::bozuk:
        return kisa("200 OK", "application/json; charset=utf-8", "<html><body>Bak\xc4\xb1mday\xc4\xb1z</body></html>");
    case Tur::yanlisSekil:
        return kisa("200 OK", "application/json; charset=utf-8", R"({"m":"1","d":{"a":1}})");
    case Tur::sunucuHatasi: return kisa("500 Internal Server Error", "text/plain", "Internal Server Error");
    case Tur::kapatir: soket->disconnectFromHost(); return;
    default: break;
    }
    QByteArray bas = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n";
    // A body without a length ends only when the connection closes, so the other kinds announce
    // the close instead.
    if (_tur == Tur::cokBuyuk)
        bas += "Content-Length: " + QByteArray::number(bildirilenBoyut) + "\r\n";
    if (_tur != Tur::cokBuyuk)
        bas += "Connection: close\r\n";
    soket->write(bas + "\r\n");
    if (_tur == Tur::yavas) {
        // The socket owns the timer, so the drip stops when the socket is deleted.
        auto* sayac = new QTimer(soket);
        QObject::connect(sayac, &QTimer::timeout, soket, [this, soket] {
            soket->write(" ");
            ++_gonderilen;
        });
        sayac->start(100);
        return;
    }
    QObject::connect(soket, &QTcpSocket::bytesWritten, soket, [this, soket] { pompala(soket); });
    // Once the encrypted queue is full no plain bytes are written, so bytesWritten falls silent;
    // this signal resumes the pumping as the queue drains.
    if (auto* ssl = qobject_cast<QSslSocket*>(soket))
        QObject::connect(ssl, &QSslSocket::encryptedBytesWritten, soket, [this, soket] { pompala(soket); });
    pompala(soket);
}

void DusmanSunucu::pompala(QTcpSocket* soket)
{
    static const QByteArray dolgu(parca, ' ');
    // -1 means no end. The announced size is exactly 24576 chunks of 64 KB, so the body matches
    // its Content-Length.
    const qint64 sinir = _tur == Tur::cokBuyuk ? bildirilenBoyut : -1;
    qint64 yazilan = soket->property("yazilan").toLongLong();
    // TLS moves what is written at once into its encrypted queue: that one is the measure.
    auto* ssl = qobject_cast<QSslSocket*>(soket);
    const auto kuyruk = [soket, ssl] { return soket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0); };
    while (soket->state() == QAbstractSocket::ConnectedState && kuyruk() < enFazlaKuyruk &&
           (sinir < 0 || yazilan < sinir)) {
        soket->write(dolgu);
        yazilan += parca;
        // Counted when queued, so the total can run ahead of what the client has read.
        _gonderilen += parca;
    }
    soket->setProperty("yazilan", yazilan);
}

// The line gives kilobytes: "VmHWM: 204800 kB" yields 200. The result is 0 where the file or the
// line is absent.
double tepeBellekMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmHWM:"))
            return satir.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
