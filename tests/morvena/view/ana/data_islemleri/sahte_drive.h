/*
 * An in-process HTTP server that answers Drive and token requests from memory. Bytes from each
 * socket gather in a buffer of their own until one whole request is there; it is then logged,
 * routed by method and path, answered, and the connection closed. Tests set the public fields
 * first and read the logged requests and stored files afterwards. The token and revoke paths are
 * served before the authorisation check, all others after it. Signals drive everything, so the
 * event loop must run for a reply to go out.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <vector>

// A small stand-in of the drive files interface on 127.0.0.1: list by name, multipart create and
// update, media download. Requests without the expected authorisation get 401. It is also the
// sign-in's token host: a consent code gives the expected token (and verilecekYenileme), a refresh
// token equal to gecerliYenileme gives it too, any other one is refused as Google does.
class SahteDrive : public QObject {
public:
    struct Dosya {
        QString id;
        QString ad;
        QByteArray icerik;
        QString degisme;   // RFC 3339
    };
    struct Istek {
        QByteArray metot;
        QString yol;
        QUrlQuery sorgu;
        QByteArray yetki;
        QByteArray authUser;
    };

    // Compared with the whole Authorization header, scheme included. The token answer hands out
    // what follows the seven characters of "Bearer ", here "iyi".
    QByteArray beklenenYetki = "Bearer iyi";
    std::vector<Dosya> dosyalar;
    std::vector<Istek> istekler;
    int sonrakiId = 1;
    // When empty, the answer to a consent code carries no refresh token.
    QString verilecekYenileme = QStringLiteral("yenile-1");
    // When empty, every refresh is refused, even one that sends an empty token.
    QString gecerliYenileme = QStringLiteral("yenile-1");
    QString donenYenileme;   // a rotated refresh token in the answer of a refresh
    QUrlQuery jetonIstegi;
    QUrlQuery iptalIstegi;
    QStringList iptalEdilenler;

    SahteDrive()
    {
        // Port 0 lets the system choose a free port, which adres() reads back; a fixed one could
        // clash with another running test.
        sunucu.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        connect(&sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = sunucu.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(sunucu.serverPort()); }
    void kapat() { sunucu.close(); }
    // Counts logged requests of one method; each comparison adds 0 or 1. Refused requests count
    // too, because logging comes before routing.
    int say(const QByteArray& metot) const
    {
        int n = 0;
        for (const Istek& i : istekler)
            n += i.metot == metot;
        return n;
    }

private:
    QTcpServer sunucu;
    QHash<QTcpSocket*, QByteArray> tampon;

    void oku(QTcpSocket* s)
    {
        // This reference points into the hash and is dead after tampon.remove(s), so the headers
        // and the body are copied out before that.
        QByteArray& b = tampon[s];
        b += s->readAll();
        const qsizetype son = b.indexOf("\r\n\r\n");
        if (son < 0)
            return;
        const QList<QByteArray> satirlar = b.left(son).split('\n');
        QHash<QByteArray, QByteArray> basliklar;
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const qsizetype iki = satirlar[i].indexOf(':');
            if (iki > 0)
                basliklar[satirlar[i].left(iki).trimmed().toLower()] = satirlar[i].mid(iki + 1).trimmed();
        }
        const qsizetype uzunluk = basliklar.value("content-length", "0").toLongLong();
        // A request may arrive in several reads. With the blank line at 120 and a body of 50,
        // nothing happens until 174 bytes are there, the 4 being the blank line itself.
        if (b.size() < son + 4 + uzunluk)
            return;
        const QByteArray govde = b.mid(son + 4, uzunluk);
        const QList<QByteArray> ilk = satirlar[0].trimmed().split(' ');
        tampon.remove(s);
        const QUrl url(QString::fromLatin1(ilk.value(1)));
        Istek istek{ilk.value(0), url.path(), QUrlQuery(url), basliklar.value("authorization"), basliklar.value("x-goog-authuser")};
        istekler.push_back(istek);
        // isle() changes this only when it refuses.
        int durum = 200;
        const QByteArray cevap = isle(istek, basliklar.value("content-type"), govde, durum);
        s->write("HTTP/1.1 " + QByteArray::number(durum) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
                 QByteArray::number(cevap.size()) + "\r\nConnection: close\r\n\r\n" + cevap);
        // One request per connection: the pending answer is still sent before the socket closes.
        s->disconnectFromHost();
    }

    static QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

    // The pointer goes into the vector, so it holds only until dosyalar next grows.
    Dosya* bul(const QString& id)
    {
        for (Dosya& d : dosyalar)
            if (d.id == id)
                return &d;
        return nullptr;
    }

    // The metadata and the content of a multipart/related body.
    static std::pair<QJsonObject, QByteArray> parcalar(const QByteArray& tip, const QByteArray& govde)
    {
        const QRegularExpression sinir(QStringLiteral("boundary=\"?([^\";]+)\"?"));
        const QByteArray ayirici = "--" + sinir.match(QString::fromLatin1(tip)).captured(1).toLatin1();
        QList<QByteArray> bolumler;
        qsizetype i = govde.indexOf(ayirici);
        while (i >= 0) {
            // The 2 skips the line break after the delimiter; the 2 taken off below drops the one
            // before the next delimiter, which belongs to the framing and not to the content.
            const qsizetype bas = i + ayirici.size() + 2;
            const qsizetype sonraki = govde.indexOf(ayirici, bas);
            // The closing delimiter has no follower, so it ends the loop without starting a part.
            if (sonraki < 0)
                break;
            bolumler << govde.mid(bas, sonraki - bas - 2);
            i = sonraki;
        }
        QJsonObject ust;
        QByteArray icerik;
        for (qsizetype k = 0; k < bolumler.size(); ++k) {
            const qsizetype ayrim = bolumler[k].indexOf("\r\n\r\n");
            const QByteArray beden = bolumler[k].mid(ayrim + 4);
            if (k == 0)
                ust = QJsonDocument::fromJson(beden).object();
            else
                icerik = beden;
        }
        return {ust, icerik};
    }

    QByteArray isle(const Istek& i, const QByteArray& tip, const QByteArray& govde, int& durum)
    {
        if (i.metot == "POST" && i.yol == "/token") {
            jetonIstegi = QUrlQuery(QString::fromLatin1(govde));
            QJsonObject cevap{{"access_token", QString::fromLatin1(beklenenYetki.mid(7))}, {"token_type", "Bearer"},
                              {"expires_in", 3599}};
            // Any other grant type is answered as a consent code.
            if (jetonIstegi.queryItemValue("grant_type") == "refresh_token") {
                if (gecerliYenileme.isEmpty() ||
                    jetonIstegi.queryItemValue("refresh_token", QUrl::FullyDecoded) != gecerliYenileme) {
                    durum = 400;
                    return json({{"error", "invalid_grant"}, {"error_description", "Token has been expired or revoked."}});
                }
                if (!donenYenileme.isEmpty())
                    cevap["refresh_token"] = donenYenileme;
            } else if (!verilecekYenileme.isEmpty()) {
                cevap["refresh_token"] = verilecekYenileme;
            }
            return json(cevap);
        }
        // Every token is accepted and noted in order, known or not.
        if (i.metot == "POST" && i.yol == "/revoke") {
            iptalIstegi = QUrlQuery(QString::fromLatin1(govde));
            iptalEdilenler << iptalIstegi.queryItemValue("token", QUrl::FullyDecoded);
            return "{}";
        }
        if (i.yetki != beklenenYetki) {
            durum = 401;
            return json({{"error", QJsonObject{{"code", 401}, {"message", "Invalid Credentials"}}}});
        }
        const QString simdi = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        if (i.metot == "GET" && i.yol == "/drive/v3/files") {
            const QString q = i.sorgu.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
            QJsonArray liste;
            for (const Dosya& d : dosyalar) {
                // Only this exact query matches a file; one further clause in it gives an empty
                // list. Files of equal name are all listed.
                if (q != QStringLiteral("name = '%1'").arg(d.ad))
                    continue;
                QJsonObject o{{"id", d.id}, {"name", d.ad}};
                if (i.sorgu.hasQueryItem(QStringLiteral("fields"))) {
                    o["modifiedTime"] = d.degisme;
                    // Drive sends sizes as JSON strings, hence the conversion.
                    o["size"] = QString::number(d.icerik.size());
                }
                liste.append(o);
            }
            return json({{"files", liste}});
        }
        if (i.metot == "GET" && i.yol == "/drive/v3/about")
            return json({{"user", QJsonObject{{"emailAddress", "ogretmen@example.com"}}}});
        if (i.metot == "POST" && i.yol == "/upload/drive/v3/files") {
            const auto [ust, icerik] = parcalar(tip, govde);
            Dosya d{QStringLiteral("dosya%1").arg(sonrakiId++), ust.value("name").toString(), icerik, simdi};
            dosyalar.push_back(d);
            return json({{"id", d.id}, {"name", d.ad}});
        }
        if (i.metot == "PATCH" && i.yol.startsWith("/upload/drive/v3/files/")) {
            // 23 is the length of the path prefix, so the rest is the id; the download below cuts
            // 16 in the same way.
            Dosya* d = bul(i.yol.mid(23));
            if (!d) {
                durum = 404;
                return json({{"error", QJsonObject{{"code", 404}, {"message", "File not found"}}}});
            }
            const auto [ust, icerik] = parcalar(tip, govde);
            // Without a name in the metadata the file keeps its old one; the content is replaced
            // in either case.
            d->ad = ust.value("name").toString(d->ad);
            d->icerik = icerik;
            d->degisme = simdi;
            return json({{"id", d->id}, {"name", d->ad}});
        }
        if (i.metot == "GET" && i.yol.startsWith("/drive/v3/files/") && i.sorgu.queryItemValue("alt") == "media") {
            if (Dosya* d = bul(i.yol.mid(16)))
                return d->icerik;
            durum = 404;
            return json({{"error", QJsonObject{{"code", 404}, {"message", "File not found"}}}});
        }
        durum = 400;
        return json({{"error", QJsonObject{{"code", 400}, {"message", "Bad request"}}}});
    }
};
