#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A hostile peer on 127.0.0.1 over HTTPS with the stand-in's certificate: whatever the request,
// it answers in one of the ways a bad server can. It sends only as fast as the client reads
// (never more than a few hundred KB queued), so its own memory stays small whatever it claims.
class DusmanSunucu : public QObject {
public:
    enum class Tur {
        cokBuyuk,   // announces 1.5 GB and sends it
        sonsuz,     // no length: a body that never ends
        yavas,      // a status line, then one byte a while, never done
    };

    DusmanSunucu();
    ~DusmanSunucu() override;

    void setTur(Tur tur) { _tur = tur; }
    quint16 port() const;
    // host:port
    QString host() const;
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
    void pompala(QTcpSocket* soket);

    std::unique_ptr<QTcpServer> _sunucu;
    Tur _tur = Tur::cokBuyuk;
    int _baglanti = 0;
    qint64 _gonderilen = 0;
};

// The peak resident memory of this process so far, in MB (VmHWM).
double tepeBellekMb();
