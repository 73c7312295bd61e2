#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkCookieJar>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

class QHttpMultiPart;
class QNetworkAccessManager;

// What came back from one HTTP exchange. A transport failure (no connection, TLS refusal,
// time-out, cancel, a body over the cap) has durum 0 and the reason in hata.
struct HttpYanit {
    int durum = 0;
    QByteArray govde;
    QString icerikTipi;   // the Content-Type header as sent
    QString hata;
    bool zamanAsimi = false;
    bool iptal = false;
    bool cokBuyuk = false;
    // Every reply header in order, names as sent; each Set-Cookie value is an entry of its own.
    QList<QPair<QByteArray, QByteArray>> basliklar;

    // The values of one header, the name compared without case.
    QList<QByteArray> baslik(const QByteArray& ad) const;

    bool isBasarili() const { return durum >= 200 && durum <= 299; }
    // The body as text in the character set the content type declares; Latin-1 when it declares none.
    QString metin() const;
};

// One part of a multipart form: a plain field, or a file when dosyaAdi is set.
struct FormParca {
    QString ad;
    QByteArray veri;
    QString dosyaAdi;
};

// How one request of HttpIstemci::gonder goes besides its headers.
struct HttpIstekSecenekleri {
    // False: the shared cookie jar neither adds its cookies nor takes the reply's; the caller
    // sends its own Cookie header.
    bool ortakCerezler = true;
    // Bytes; a reply announcing or bringing more is aborted (cokBuyuk). 0: no cap.
    qint64 enBuyukGovde = 0;
    // When it is destroyed, the request is aborted.
    QPointer<QObject> sahip;
};

// The one HTTP client of the application: a single network manager with a cookie jar, a time-out
// on every request, and the trust settings of ServisAyar added to every TLS exchange.
// Requests may be cancelled by handing an owner: when it is destroyed, the request is aborted.
class HttpIstemci {
public:
    static HttpIstemci& inst();

    QCoro::Task<HttpYanit> postJson(QUrl adres, QByteArray govde, int zamanAsimiMs, QPointer<QObject> sahip = {});
    QCoro::Task<HttpYanit> postForm(QUrl adres, QList<QPair<QString, QString>> alanlar, int zamanAsimiMs,
                                    QPointer<QObject> sahip = {});
    QCoro::Task<HttpYanit> postCokParcali(QUrl adres, QList<FormParca> parcalar, int zamanAsimiMs,
                                          QPointer<QObject> sahip = {});
    QCoro::Task<HttpYanit> get(QUrl adres, int zamanAsimiMs, QPointer<QObject> sahip = {});

    using Basliklar = QList<QPair<QByteArray, QByteArray>>;

    using Secenekler = HttpIstekSecenekleri;

    // Any method with the given headers; a non-empty body is sent as it is. Redirects are never
    // followed here: a 3xx reply comes back with its Location header.
    QCoro::Task<HttpYanit> gonder(QByteArray metot, QUrl adres, Basliklar basliklar, QByteArray govde, int zamanAsimiMs,
                                  Secenekler secenekler = {});
    // The application/x-www-form-urlencoded body: fields in order, names and values percent-encoded
    // except the unreserved characters (so "+", "/" and "=" of a value arrive as they were).
    static QByteArray formKodla(const QList<QPair<QString, QString>>& alanlar);
    // As gonder, with a multipart body (its parts may stream from files); takes the body over.
    QCoro::Task<HttpYanit> gonderCokParcali(QByteArray metot, QUrl adres, Basliklar basliklar, QHttpMultiPart* govde,
                                            int zamanAsimiMs);

    QNetworkCookieJar* cerezler();
    // Drops every connection and cached TLS session, e.g. after the trusted certificate changed.
    void sifirla();

private:
    HttpIstemci();
    struct Ic;
    std::shared_ptr<Ic> _ic;
};
