#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A hostile peer on 127.0.0.1 over HTTPS with the stand-in's certificate (or over plain HTTP):
// whatever the request, it answers in one of the ways a bad server can. It sends only as fast as
// the client reads (never more than a few hundred KB queued), so its own memory stays small
// whatever it claims.
class DusmanSunucu : public QObject {
public:
    enum class Tur {
        cokBuyuk,       // announces 1.5 GB and sends it
        sonsuz,         // no length: a body that never ends
        yavas,          // a status line, then one byte a while, never done
        bozuk,          // status 200 and a body that is not JSON
        yanlisSekil,    // status 200 and JSON of another shape than the service's envelope
        sunucuHatasi,   // status 500
        kapatir,        // reads the request, then closes the connection without a word
    };
    enum class Kanal {
        tls,
        // Plain HTTP, as a web server on a plain port: bytes that are no request (a TLS greeting)
        // get 400 at once; a request gets the answer of its kind.
        duzHttp,
        // Plain HTTP that says nothing until a whole request head has come, so a TLS greeting waits.
        duzHttpSessiz,
    };

    explicit DusmanSunucu(Kanal kanal = Kanal::tls);
    ~DusmanSunucu() override;

    void setTur(Tur tur) { _tur = tur; }
    quint16 port() const;
    // host:port
    QString host() const;
    // The address as a client that expects HTTPS writes it, whatever the peer speaks.
    QString adres(const QString& yol) const { return QStringLiteral("https://") + host() + yol; }
    // Every connection so far.
    int baglantiSayisi() const { return _baglanti; }
    // Body bytes sent so far, over all connections.
    qint64 gonderilen() const { return _gonderilen; }

    static constexpr qint64 bildirilenBoyut = 1536LL * 1024 * 1024;
    // host:port of a port on 127.0.0.1 that nothing listens on.
    static QString kapaliHost();

private:
    void basla(QTcpSocket* soket);
    // Plain HTTP: what has come so far decides whether and how to answer.
    void duzOku(QTcpSocket* soket);
    void pompala(QTcpSocket* soket);

    std::unique_ptr<QTcpServer> _sunucu;
    Kanal _kanal;
    Tur _tur = Tur::cokBuyuk;
    int _baglanti = 0;
    qint64 _gonderilen = 0;
};

// The peak resident memory of this process so far, in MB (VmHWM).
double tepeBellekMb();
