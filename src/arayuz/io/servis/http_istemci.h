#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkCookieJar>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>

class QHttpMultiPart;
class QNetworkAccessManager;

// Why an exchange brought no reply.
enum class HttpHata {
    yok,
    ulasilamadi,   // no connection: refused, no such host, the network down
    sertifika,     // the server's certificate is not trusted (or the TLS handshake failed)
    duzHttp,       // an HTTPS address whose peer speaks plain HTTP
    kapandi,       // the server closed the connection before any reply
    zamanAsimi,    // the whole exchange took longer than its time-out
    cokBuyuk,      // the reply announced or brought more than the call takes
    iptal,         // its owner went away
    kesik,         // the connection ended in the middle of the reply
    yazilamadi,    // a download could not be written to its file
};

// How much of a reply each kind of call takes. A reply that announces or brings more is cut off
// at once: nothing larger is ever held in memory, and a download never grows past its limit.
namespace yanit_siniri {
inline constexpr qint64 kucuk = 1024 * 1024;                // tokens, short answers, status documents
inline constexpr qint64 json = 16 * 1024 * 1024;            // service envelopes, listings, catalogues
inline constexpr qint64 esitleme = 64 * 1024 * 1024;        // the rows of a whole account
inline constexpr qint64 dosya = 64 * 1024 * 1024;           // a file the maker's service hands over
inline constexpr qint64 font = 32 * 1024 * 1024;            // one font file
inline constexpr qint64 smsCevabi = 64 * 1024;              // an SMS provider's one-line answer
}

// What came back from one HTTP exchange. A transport failure (no connection, TLS refusal,
// time-out, cancel, a body over the cap) has durum 0, its kind in hataTuru and the reason in hata.
struct HttpYanit {
    int durum = 0;
    QByteArray govde;
    QString icerikTipi;   // the Content-Type header as sent
    QString hata;
    HttpHata hataTuru = HttpHata::yok;
    bool zamanAsimi = false;
    bool iptal = false;
    bool cokBuyuk = false;
    // Bytes a download wrote to its file.
    qint64 yazilan = 0;
    // Every reply header in order, names as sent; each Set-Cookie value is an entry of its own.
    QList<QPair<QByteArray, QByteArray>> basliklar;

    // The values of one header, the name compared without case.
    QList<QByteArray> baslik(const QByteArray& ad) const;
    // The server's clock by its Date header, in UTC seconds; nothing without one that reads as a date.
    std::optional<int64_t> tarih() const;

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
    // Bytes; a reply announcing or bringing more is aborted (cokBuyuk).
    qint64 enBuyukGovde = yanit_siniri::json;
    // When it is destroyed, the request is aborted.
    QPointer<QObject> sahip;
};

// The one HTTP client of the application: a single network manager with a cookie jar, a time-out
// on every request, and the trust settings of ServisAyar added to every TLS exchange.
// Requests may be cancelled by handing an owner: when it is destroyed, the request is aborted.
class HttpIstemci {
public:
    static HttpIstemci& inst();

    // Each takes at most enBuyukGovde bytes of reply (see yanit_siniri).
    QCoro::Task<HttpYanit> postJson(QUrl adres, QByteArray govde, int zamanAsimiMs, QPointer<QObject> sahip = {},
                                    qint64 enBuyukGovde = yanit_siniri::json);
    QCoro::Task<HttpYanit> postForm(QUrl adres, QList<QPair<QString, QString>> alanlar, int zamanAsimiMs,
                                    QPointer<QObject> sahip = {}, qint64 enBuyukGovde = yanit_siniri::kucuk);
    QCoro::Task<HttpYanit> postCokParcali(QUrl adres, QList<FormParca> parcalar, int zamanAsimiMs,
                                          QPointer<QObject> sahip = {}, qint64 enBuyukGovde = yanit_siniri::json);
    QCoro::Task<HttpYanit> get(QUrl adres, int zamanAsimiMs, QPointer<QObject> sahip = {},
                               qint64 enBuyukGovde = yanit_siniri::json);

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
                                            int zamanAsimiMs, qint64 enBuyukGovde = yanit_siniri::json);
    // A GET whose successful body is streamed into the file at hedefYol as it arrives, never held
    // whole. With beklenenBoyut (0 or more) the body must be exactly that long: a declared length
    // or a stream that differs ends the exchange (cokBuyuk when longer, kesik when shorter);
    // without it the body may be at most secenekler.enBuyukGovde. A failed download leaves no file.
    // A reply other than 2xx keeps its (capped) body in memory as usual.
    QCoro::Task<HttpYanit> indir(QUrl adres, Basliklar basliklar, QString hedefYol, qint64 beklenenBoyut,
                                 int zamanAsimiMs, Secenekler secenekler = {});

    QNetworkCookieJar* cerezler();
    // Drops every connection and cached TLS session, e.g. after the trusted certificate changed.
    void sifirla();

private:
    HttpIstemci();
    struct Ic;
    std::shared_ptr<Ic> _ic;
};
