/*
 * Sends HTTP requests through one shared network manager and returns each outcome as a value, with
 * transport failures, time-outs, cancellations and size violations reported in its fields. The
 * sending methods build a request, start it and hand the reply to one coroutine. That coroutine
 * reacts to signals and timers while it is suspended, then settles on a single failure reason and
 * releases the reply. A TLS exchange that stalls or breaks can lead to a second, plain connection
 * that finds out whether the peer speaks unencrypted HTTP. Downloads take the same path but write
 * to a file.
 */
#include "arayuz/io/servis/http_istemci.h"

#include "arayuz/io/servis/servis_ayar.h"

#include <QDateTime>
#include <QFile>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>

#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

QString HttpYanit::metin() const
{
    // charset=... in the content type, else Latin-1.
    QString karakterSeti;
    for (const QString& parca : icerikTipi.split(u';')) {
        const QString p = parca.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            karakterSeti = p.mid(8).trimmed();
            // A lone quote is both the first and the last character, so the size test keeps it
            // from being taken for a quoted pair. A value of "utf-8" in quotes becomes utf-8
            // without them.
            if (karakterSeti.size() >= 2 && karakterSeti.startsWith(u'"') && karakterSeti.endsWith(u'"'))
                karakterSeti = karakterSeti.mid(1, karakterSeti.size() - 2);
        }
    }
    if (karakterSeti.isEmpty())
        return QString::fromLatin1(govde);
    QStringDecoder cozucu(karakterSeti.toLatin1().constData());
    // A charset name the decoder does not know falls back to Latin-1 too, which has a character
    // for each byte value.
    if (!cozucu.isValid())
        return QString::fromLatin1(govde);
    return cozucu.decode(govde);
}

// Names are compared without regard to case. A repeated header gives one entry per occurrence, in
// stored order, and no match gives an empty list.
QList<QByteArray> HttpYanit::baslik(const QByteArray& ad) const
{
    QList<QByteArray> degerler;
    for (const auto& [a, d] : basliklar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0)
            degerler.append(d);
    return degerler;
}

std::optional<int64_t> HttpYanit::tarih() const
{
    const QList<QByteArray> degerler = baslik("Date");
    // With no Date header, or with several, there is no single time to rely on.
    if (degerler.size() != 1)
        return std::nullopt;
    // The form every server sends ("Sun, 06 Nov 1994 08:49:37 GMT"), its names English in any
    // locale; read as a UTC wall time, which no local time-zone gap can make invalid.
    const QList<QByteArray> p = degerler.front().trimmed().split(' ');
    // The sample splits into six pieces, the time at index 4 and the zone at 5. A doubled space
    // adds an empty piece, so such a value is refused.
    if (p.size() != 6 || p[5] != "GMT")
        return std::nullopt;
    const QLocale c = QLocale::c();
    const QDate gun = c.toDate(QString::fromLatin1(p[0] + ' ' + p[1] + ' ' + p[2] + ' ' + p[3]),
                               QStringLiteral("ddd, dd MMM yyyy"));
    const QTime saat = c.toTime(QString::fromLatin1(p[4]), QStringLiteral("HH:mm:ss"));
    if (!gun.isValid() || !saat.isValid())
        return std::nullopt;
    // The sample date gives 784111777.
    return QDateTime(gun, saat, Qt::UTC).toSecsSinceEpoch();
}

// The state behind the client: the network manager, and the extra certificates together with the
// path they were loaded from. Remembering the path spares reading the file again for each HTTPS
// request.
struct HttpIstemci::Ic {
    QNetworkAccessManager ag;
    QString yukluSertifikaYolu;
    QList<QSslCertificate> ekSertifikalar;

    QSslConfiguration tls()
    {
        const QString yol = ServisAyar::ekSertifikaYolu();
        // Only a changed path causes a reload, so a file replaced under the same path goes
        // unnoticed until sifirla() overwrites the remembered one. Kept connections are dropped
        // because they were set up under the old certificate list.
        if (yol != yukluSertifikaYolu) {
            yukluSertifikaYolu = yol;
            ekSertifikalar = yol.isEmpty() ? QList<QSslCertificate>{} : QSslCertificate::fromPath(yol, QSsl::Pem);
            ag.clearConnectionCache();
        }
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        // The extra certificates join the authorities of the default configuration; they do not
        // replace them.
        if (!ekSertifikalar.isEmpty())
            c.addCaCertificates(ekSertifikalar);
        return c;
    }

    QNetworkRequest istek(const QUrl& adres)
    {
        QNetworkRequest r(adres);
        if (adres.scheme() == QLatin1String("https"))
            r.setSslConfiguration(tls());
        // A redirect comes back to the caller as its 3xx reply and is not followed, so the
        // request's headers are not sent on to another address.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        return r;
    }

    // With the caller's headers, and its own cookies only when it asks for them.
    QNetworkRequest istek(const QUrl& adres, const Basliklar& basliklar, bool ortakCerezler)
    {
        QNetworkRequest r = istek(adres);
        for (const auto& [ad, deger] : basliklar)
            r.setRawHeader(ad, deger);
        // This works in both directions: the shared jar adds no cookies to the request and stores
        // none from the reply. A Cookie header in `basliklar` is then the only source of cookies.
        if (!ortakCerezler) {
            r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
            r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        }
        return r;
    }
};

namespace {

// Maps a transport error to a failure reason; `durumGeldi` tells whether a status had arrived. A
// connection closed after status 200 is `kesik`, a body cut short. Closed before any status it is
// `kapandi`, which bekle() takes as a sign that the peer may not speak TLS.
HttpHata aktarimHatasi(QNetworkReply::NetworkError hata, bool durumGeldi)
{
    switch (hata) {
    case QNetworkReply::SslHandshakeFailedError: return HttpHata::sertifika;
    case QNetworkReply::RemoteHostClosedError:
        return durumGeldi ? HttpHata::kesik : HttpHata::kapandi;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return HttpHata::ulasilamadi;
    // An error not listed above is judged by the status alone, whereas the listed group gives
    // `ulasilamadi` even after a status.
    default: return durumGeldi ? HttpHata::kesik : HttpHata::ulasilamadi;
    }
}

// Whether the peer of an HTTPS address answers a plain HTTP request. Asked when a TLS exchange
// failed without a word about certificates (refused or cut off), and while one is still stalled
// after a moment: a web server on a plain port is the usual reason, and one that waits for a
// whole request head never answers a TLS greeting at all. The question carries nothing but the
// host; at most a status line is read, within a short time. A 400 does not count: it is what an
// HTTPS server says to a plain request on its own port.
QCoro::Task<bool> duzHttpMi(QUrl adres)
{
    using namespace std::chrono_literals;
    // The limit applies to each wait separately, the connection and every piece of data, and not
    // to their sum.
    constexpr auto sure = 3000ms;
    constexpr qsizetype durumSatiri = 12;   // "HTTP/1.1 200"
    QTcpSocket soket;
    // An address without a port means 443 here, the port the HTTPS exchange itself uses.
    soket.connectToHost(adres.host(), quint16(adres.port(443)));
    if (!co_await qCoro(soket).waitForConnected(sure))
        co_return false;
    soket.write("HEAD / HTTP/1.1\r\nHost: " + adres.host(QUrl::FullyEncoded).toLatin1() +
                "\r\nConnection: close\r\n\r\n");
    QByteArray gelen;
    // The status line may come in pieces, so reading goes on until twelve bytes are held, the peer
    // closes or a wait runs out.
    while (gelen.size() < durumSatiri && soket.state() == QAbstractSocket::ConnectedState) {
        if (soket.bytesAvailable() == 0 && !co_await qCoro(soket).waitForReadyRead(sure))
            break;
        gelen += soket.read(durumSatiri - gelen.size());
    }
    // Picks up bytes still buffered when the peer closed, because the loop ends on the state
    // change without reading them.
    gelen += soket.read(durumSatiri - gelen.size());
    soket.abort();
    // "HTTP/1.1 301" gives true and "HTTP/1.1 400" gives false. A TLS alert does not begin with
    // "HTTP/", so it gives false as well.
    co_return gelen.startsWith("HTTP/") && gelen.mid(gelen.indexOf(' ') + 1, 3) != "400";
}

// How long a TLS exchange may stay without its handshake before the plain-HTTP question is asked
// beside it: far longer than a handshake takes on any working link.
constexpr int duzHttpSoruGecikmesiMs = 1000;

// The question asked beside a stalled exchange; when the peer speaks plain HTTP the exchange is
// ended at once through `kes`, which is only called while the exchange still waits.
QCoro::Task<void> yanindaSor(QUrl adres, QPointer<QNetworkReply> yanit, std::shared_ptr<std::optional<bool>> cevap,
                             std::function<void()> kes)
{
    auto soru = duzHttpMi(adres);
    // The exchange may end and its reply be deleted during this wait. That is why the answer goes
    // to shared storage and the reply is held through a guarded pointer.
    const bool duz = co_await soru;
    *cevap = duz;
    // `kes` refers to locals of bekle(), which are certain to exist only while the reply is
    // unfinished, so this test must stay in front of the call.
    if (duz && yanit && !yanit->isFinished())
        kes();
}

// Where a successful body goes instead of memory, and how long it must be.
struct Akis {
    QFile* dosya = nullptr;
    // Below zero the length is unknown: the general size limit applies and the total is not
    // compared with anything.
    qint64 beklenen = -1;
};

// Waits for a started reply and turns it into a result. It takes over the reply and schedules its
// deletion on both ways out. The callbacks hold references to locals of this coroutine, so a new
// connection added here must also be disconnected after the wait.
QCoro::Task<HttpYanit> bekle(QNetworkReply* yanit, int zamanAsimiMs, QPointer<QObject> sahip, bool sahipVardi,
                             qint64 enBuyukGovde, Akis akis = {})
{
    HttpYanit sonuc;
    // Zero or less does not mean unlimited; it selects the default limit.
    if (enBuyukGovde <= 0)
        enBuyukGovde = yanit_siniri::json;
    // A null `sahip` can mean that there was no owner or that the owner is already gone.
    // `sahipVardi`, taken by the caller beforehand, tells the two apart.
    if (sahipVardi && !sahip) {
        yanit->abort();
        yanit->deleteLater();
        sonuc.iptal = true;
        sonuc.hataTuru = HttpHata::iptal;
        sonuc.hata = QStringLiteral("cancelled");
        co_return sonuc;
    }
    bool zamanDoldu = false;
    bool iptalEdildi = false;
    // Whether the TLS exchange came through, and whether the peer's certificate was refused.
    bool sifreli = false;
    bool sertifikaReddi = false;
    const QMetaObject::Connection sifreBag =
        QObject::connect(yanit, &QNetworkReply::encrypted, yanit, [&sifreli] { sifreli = true; });
    // Nothing here asks the reply to ignore certificate errors, so the handshake fails after this
    // signal. The flag keeps that case apart from a peer that does not speak TLS at all.
    const QMetaObject::Connection sertifikaBag = QObject::connect(
        yanit, &QNetworkReply::sslErrors, yanit, [&sertifikaReddi](const QList<QSslError>&) { sertifikaReddi = true; });
    QTimer sayac;
    sayac.setSingleShot(true);
    QObject::connect(&sayac, &QTimer::timeout, yanit, [&zamanDoldu, yanit] {
        zamanDoldu = true;
        yanit->abort();
    });
    // The timer covers the whole exchange including the body, not the pauses between pieces. Zero
    // or less means no time-out.
    if (zamanAsimiMs > 0)
        sayac.start(zamanAsimiMs);

    // The limit is checked on the declared length as soon as the head is in, and on what is held
    // or written after every piece, so an endless or oversized reply stops at once.
    HttpHata kesen = HttpHata::yok;
    qint64 yazilan = 0;
    bool akisMi = false;
    // The first reason wins. It is stored before abort(), since that call finishes the reply with
    // an error of its own, which must not be taken for the cause.
    const auto kes = [&kesen, yanit](HttpHata neden) {
        if (kesen == HttpHata::yok) {
            kesen = neden;
            yanit->abort();
        }
    };
    // A known download length replaces the general limit: with 5000 bytes expected and a limit of
    // 1000, 5000 may still be written.
    const auto sinir = [&akisMi, &akis, enBuyukGovde] {
        return akisMi && akis.beklenen >= 0 ? akis.beklenen : enBuyukGovde;
    };
    const QMetaObject::Connection basBag = QObject::connect(yanit, &QNetworkReply::metaDataChanged, yanit, [&, yanit] {
        const int durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Only a 2xx body goes to the file. The body of an error status stays in the reply and
        // ends up in `govde`.
        akisMi = akis.dosya && durum >= 200 && durum <= 299;
        bool sayi = false;
        const qint64 bildirilen = yanit->header(QNetworkRequest::ContentLengthHeader).toLongLong(&sayi);
        // Without a declared length, as in a chunked reply, only the checks on received bytes
        // apply.
        if (!sayi)
            return;
        // With 5000 bytes expected, a declared 6000 stops the download as `cokBuyuk` and a
        // declared 4000 as `kesik`.
        if (bildirilen > sinir())
            kes(HttpHata::cokBuyuk);
        else if (akisMi && akis.beklenen >= 0 && bildirilen < akis.beklenen)
            kes(HttpHata::kesik);
    });
    const QMetaObject::Connection veriBag = QObject::connect(yanit, &QNetworkReply::readyRead, yanit, [&, yanit] {
        if (kesen != HttpHata::yok)
            return;
        if (!akisMi) {
            // Nothing is read out before the end in this mode, so the available bytes are the
            // whole body held so far.
            if (yanit->bytesAvailable() > enBuyukGovde)
                kes(HttpHata::cokBuyuk);
            return;
        }
        const QByteArray parca = yanit->readAll();
        // Checked before the write, so the file does not grow past the limit.
        if (yazilan + parca.size() > sinir())
            return kes(HttpHata::cokBuyuk);
        if (akis.dosya->write(parca) != parca.size())
            return kes(HttpHata::yazilamadi);
        yazilan += parca.size();
    });
    // An HTTPS exchange still without its handshake after a moment: is the peer plain HTTP?
    const QUrl adres = yanit->url();
    const bool https = adres.scheme() == QLatin1String("https");
    // Shared ownership lets the question store its answer even after this coroutine has returned.
    auto yanCevap = std::make_shared<std::optional<bool>>();
    QTimer duzSayac;
    duzSayac.setSingleShot(true);
    QObject::connect(&duzSayac, &QTimer::timeout, yanit, [&, yanit] {
        // Each of these settles the matter: TLS works, the peer did present a certificate, or
        // there is no exchange left to end.
        if (sifreli || sertifikaReddi || yanit->isFinished())
            return;
        // Dropping the task object does not stop the question; a QCoro task starts at once and
        // runs on to its end.
        auto soru = yanindaSor(adres, yanit, yanCevap, [&kes] { kes(HttpHata::duzHttp); });
        Q_UNUSED(soru);
    });
    // A time-out of 400 ms sets this timer to 400 as well; with 10000 ms, or with no time-out, it
    // is 1000.
    if (https)
        duzSayac.start(std::min(duzHttpSoruGecikmesiMs, zamanAsimiMs > 0 ? zamanAsimiMs : duzHttpSoruGecikmesiMs));

    QMetaObject::Connection iptalBag;
    if (sahip)
        iptalBag = QObject::connect(sahip.data(), &QObject::destroyed, yanit, [&iptalEdildi, yanit] {
            iptalEdildi = true;
            yanit->abort();
        });

    // The finished signal is not repeated, so waiting on a reply that has already finished would
    // never resume.
    if (!yanit->isFinished()) {
        auto bitti = qCoro(yanit, &QNetworkReply::finished);
        co_await bitti;
    }
    // From here the outcome is fixed. A timer or an owner destroyed later could otherwise still
    // change the flags or abort the reply, also during the second wait further down.
    sayac.stop();
    duzSayac.stop();
    QObject::disconnect(iptalBag);
    QObject::disconnect(basBag);
    QObject::disconnect(veriBag);
    QObject::disconnect(sifreBag);
    QObject::disconnect(sertifikaBag);

    sonuc.zamanAsimi = zamanDoldu;
    sonuc.iptal = iptalEdildi;
    // A missing status converts to 0, which the checks below read as no HTTP reply.
    sonuc.durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    sonuc.icerikTipi = yanit->header(QNetworkRequest::ContentTypeHeader).toString();
    for (const auto& [ad, deger] : yanit->rawHeaderPairs()) {
        // The network layer joins repeated Set-Cookie headers with newlines.
        if (ad.compare("set-cookie", Qt::CaseInsensitive) == 0)
            for (const QByteArray& tek : deger.split('\n'))
                sonuc.basliklar.append({ad, tek});
        else
            sonuc.basliklar.append({ad, deger});
    }
    // Qt reports HTTP error statuses as errors too, with codes above the proxy range. A 404
    // arrives as ContentNotFoundError (203), so it is no transport failure and its body is kept. A
    // connection lost after status 200 has a code below 101 and does count as one.
    const bool hataVar = yanit->error() != QNetworkReply::NoError &&
                         (sonuc.durum == 0 || yanit->error() < QNetworkReply::ProxyConnectionRefusedError);
    if (kesen == HttpHata::yok && !hataVar && !zamanDoldu && !iptalEdildi) {
        if (akisMi) {
            // Takes the bytes left since the last readyRead. The flush belongs to the check
            // because QFile buffers its writes, and an error may show only when the buffer goes
            // out.
            const QByteArray son = yanit->readAll();
            if (yazilan + son.size() > sinir())
                kesen = HttpHata::cokBuyuk;
            else if (akis.dosya->write(son) != son.size() || !akis.dosya->flush())
                kesen = HttpHata::yazilamadi;
            yazilan += son.size();
            // Too many bytes were caught above, so this finds a body that ended early without a
            // transport error.
            if (kesen == HttpHata::yok && akis.beklenen >= 0 && yazilan != akis.beklenen)
                kesen = HttpHata::kesik;
        } else if (yanit->bytesAvailable() > enBuyukGovde) {
            kesen = HttpHata::cokBuyuk;
        }
    }
    // The order of these tests matters. A limit, the time-out and the end of the owner all abort
    // the reply, which sets an error on it, so `hataVar` has to come after them or it would hide
    // the real cause.
    if (kesen == HttpHata::cokBuyuk) {
        sonuc.cokBuyuk = true;
        sonuc.hata = QStringLiteral("reply body over %1 bytes").arg(sinir());
    } else if (kesen == HttpHata::kesik) {
        sonuc.hata = QStringLiteral("the body is not the declared %1 bytes").arg(akis.beklenen);
    } else if (kesen == HttpHata::yazilamadi) {
        sonuc.hata = QStringLiteral("the download cannot be written: ") + akis.dosya->errorString();
    } else if (kesen == HttpHata::duzHttp) {
        sonuc.hata = QStringLiteral("the peer speaks plain HTTP, not HTTPS");
    } else if (zamanDoldu) {
        kesen = HttpHata::zamanAsimi;
        sonuc.hata = QStringLiteral("time-out after %1 ms").arg(zamanAsimiMs);
    } else if (iptalEdildi) {
        kesen = HttpHata::iptal;
        sonuc.hata = QStringLiteral("cancelled");
    } else if (hataVar) {
        // A transport failure is no reply, also after a status line: a body cut off is not a body.
        kesen = aktarimHatasi(yanit->error(), sonuc.durum != 0);
        sonuc.hata = yanit->errorString();
    } else if (akisMi) {
        sonuc.yazilan = yazilan;
    } else {
        sonuc.govde = yanit->readAll();
    }
    // A peer without TLS can show itself as a failed handshake, a time-out or an early close.
    const bool duzHttpOlabilir =
        kesen == HttpHata::sertifika || kesen == HttpHata::zamanAsimi || kesen == HttpHata::kapandi;
    // The question asked beside the exchange may have its answer already.
    std::optional<bool> duz = *yanCevap;
    // An answer that is already in is used as it stands, and a false one ends the matter. Without
    // one, for example when the exchange broke within the first second, the question is asked now
    // and delays the result.
    if (duzHttpOlabilir && !sifreli && !sertifikaReddi && https && (!duz || *duz)) {
        if (!duz) {
            auto soru = duzHttpMi(adres);
            duz = co_await soru;
        }
        if (*duz) {
            kesen = HttpHata::duzHttp;
            // The time-out was only a symptom here, so its flag is cleared, while its text stays
            // in brackets in the new message.
            sonuc.zamanAsimi = false;
            sonuc.hata = QStringLiteral("the peer speaks plain HTTP, not HTTPS (%1)").arg(sonuc.hata);
        }
    }
    // A failure clears the status, so a reply cut off after a 200 cannot pass for a success by its
    // status.
    if (kesen != HttpHata::yok) {
        sonuc.durum = 0;
        sonuc.hataTuru = kesen;
    }
    yanit->deleteLater();
    co_return sonuc;
}

} // namespace

HttpIstemci::HttpIstemci() : _ic(std::make_shared<Ic>())
{
    _ic->ag.setCookieJar(new QNetworkCookieJar(&_ic->ag));
}

HttpIstemci& HttpIstemci::inst()
{
    // Created on the first call. A network manager belongs to the thread that creates it, so
    // requests have to come from that same thread.
    static HttpIstemci tek;
    return tek;
}

QNetworkCookieJar* HttpIstemci::cerezler() { return _ic->ag.cookieJar(); }

// Drops kept connections and cached credentials but leaves the cookies. The path set here differs
// from a real one and from an empty one, so tls() also takes up a certificate file whose contents
// changed.
void HttpIstemci::sifirla()
{
    _ic->ag.clearConnectionCache();
    _ic->ag.clearAccessCache();
    _ic->yukluSertifikaYolu = QStringLiteral("\x01"); // forces a reload on the next request
}

// The arguments are taken by value because the coroutine goes on after the caller's own variables
// may be gone.
QCoro::Task<HttpYanit> HttpIstemci::postJson(QUrl adres, QByteArray govde, int zamanAsimiMs, QPointer<QObject> sahip,
                                             qint64 enBuyukGovde)
{
    QNetworkRequest r = _ic->istek(adres);
    r.setRawHeader("content-type", "application/json");
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(_ic->ag.post(r, govde), zamanAsimiMs, sahip, sahipVardi, enBuyukGovde);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::postForm(QUrl adres, QList<QPair<QString, QString>> alanlar, int zamanAsimiMs,
                                             QPointer<QObject> sahip, qint64 enBuyukGovde)
{
    QNetworkRequest r = _ic->istek(adres);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(_ic->ag.post(r, formKodla(alanlar)), zamanAsimiMs, sahip, sahipVardi, enBuyukGovde);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::postCokParcali(QUrl adres, QList<FormParca> parcalar, int zamanAsimiMs,
                                                   QPointer<QObject> sahip, qint64 enBuyukGovde)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormParca& p : parcalar) {
        QHttpPart parca;
        QString ad = p.ad;
        ad.remove(u'"');
        QString basliq = QStringLiteral("form-data; name=\"%1\"").arg(ad);
        // Null decides here, not empty: a part with an empty but non-null file name is still sent
        // as a file.
        if (!p.dosyaAdi.isNull()) {
            QString dosya = p.dosyaAdi;
            dosya.remove(u'"').remove(u'\r').remove(u'\n');
            basliq += QStringLiteral("; filename=\"%1\"").arg(dosya);
            parca.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        }
        parca.setRawHeader("Content-Disposition", basliq.toUtf8());
        parca.setBody(p.veri);
        form->append(parca);
    }
    QNetworkRequest r = _ic->istek(adres);
    QNetworkReply* yanit = _ic->ag.post(r, form);
    // Posting does not take over the form, which must exist for as long as it is being sent. As a
    // child of the reply it is deleted together with it.
    form->setParent(yanit);
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(yanit, zamanAsimiMs, sahip, sahipVardi, enBuyukGovde);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::get(QUrl adres, int zamanAsimiMs, QPointer<QObject> sahip, qint64 enBuyukGovde)
{
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(_ic->ag.get(_ic->istek(adres)), zamanAsimiMs, sahip, sahipVardi, enBuyukGovde);
    co_return co_await is;
}

// The pairs ("a b", "1&2") and ("c", "") become a%20b=1%262&c=, so separators inside a name or
// value cannot split a field. An empty list gives an empty body.
QByteArray HttpIstemci::formKodla(const QList<QPair<QString, QString>>& alanlar)
{
    QByteArray govde;
    for (const auto& [ad, deger] : alanlar) {
        if (!govde.isEmpty())
            govde += '&';
        govde += QUrl::toPercentEncoding(ad) + '=' + QUrl::toPercentEncoding(deger);
    }
    return govde;
}

QCoro::Task<HttpYanit> HttpIstemci::gonder(QByteArray metot, QUrl adres, Basliklar basliklar, QByteArray govde,
                                          int zamanAsimiMs, Secenekler secenekler)
{
    const QNetworkRequest r = _ic->istek(adres, basliklar, secenekler.ortakCerezler);
    const bool sahipVardi = !secenekler.sahip.isNull();
    // An empty body selects the overload that sends no body at all.
    QNetworkReply* yanit = govde.isEmpty() ? _ic->ag.sendCustomRequest(r, metot) : _ic->ag.sendCustomRequest(r, metot, govde);
    auto is = bekle(yanit, zamanAsimiMs, secenekler.sahip, sahipVardi, secenekler.enBuyukGovde);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::gonderCokParcali(QByteArray metot, QUrl adres, Basliklar basliklar,
                                                     QHttpMultiPart* govde, int zamanAsimiMs, qint64 enBuyukGovde)
{
    QNetworkReply* yanit = _ic->ag.sendCustomRequest(_ic->istek(adres, basliklar, true), metot, govde);
    // The reply now owns `govde`, so the caller must allocate it on the heap and not delete it.
    govde->setParent(yanit);
    // No owner is passed, so only the time-out, a limit or a transport error ends this exchange
    // early.
    auto is = bekle(yanit, zamanAsimiMs, {}, false, enBuyukGovde);
    co_return co_await is;
}

// Opening the target empties an existing file before the request starts, so its old contents are
// gone even when the download fails. The file object lives in this coroutine, which stays alive
// until bekle() has finished with the pointer.
QCoro::Task<HttpYanit> HttpIstemci::indir(QUrl adres, Basliklar basliklar, QString hedefYol, qint64 beklenenBoyut,
                                          int zamanAsimiMs, Secenekler secenekler)
{
    QFile dosya(hedefYol);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        HttpYanit y;
        y.hataTuru = HttpHata::yazilamadi;
        y.hata = QStringLiteral("the download cannot be written: ") + dosya.errorString();
        co_return y;
    }
    const bool sahipVardi = !secenekler.sahip.isNull();
    QNetworkReply* yanit = _ic->ag.get(_ic->istek(adres, basliklar, secenekler.ortakCerezler));
    // The network layer reads ahead no further than this while the file is written.
    yanit->setReadBufferSize(1024 * 1024);
    auto is = bekle(yanit, zamanAsimiMs, secenekler.sahip, sahipVardi, secenekler.enBuyukGovde,
                    Akis{&dosya, beklenenBoyut});
    HttpYanit y = co_await is;
    dosya.close();
    // Whatever isBasarili() does not accept leaves no file behind, neither a partial one nor the
    // empty one of an error status.
    if (!y.isBasarili())
        dosya.remove();
    co_return y;
}
