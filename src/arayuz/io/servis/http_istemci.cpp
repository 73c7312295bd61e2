#include "arayuz/io/servis/http_istemci.h"

#include "arayuz/io/servis/servis_ayar.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <functional>

QString HttpYanit::metin() const
{
    // charset=... in the content type, else Latin-1.
    QString karakterSeti;
    for (const QString& parca : icerikTipi.split(u';')) {
        const QString p = parca.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            karakterSeti = p.mid(8).trimmed();
            if (karakterSeti.size() >= 2 && karakterSeti.startsWith(u'"') && karakterSeti.endsWith(u'"'))
                karakterSeti = karakterSeti.mid(1, karakterSeti.size() - 2);
        }
    }
    if (karakterSeti.isEmpty())
        return QString::fromLatin1(govde);
    QStringDecoder cozucu(karakterSeti.toLatin1().constData());
    if (!cozucu.isValid())
        return QString::fromLatin1(govde);
    return cozucu.decode(govde);
}

QList<QByteArray> HttpYanit::baslik(const QByteArray& ad) const
{
    QList<QByteArray> degerler;
    for (const auto& [a, d] : basliklar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0)
            degerler.append(d);
    return degerler;
}

struct HttpIstemci::Ic {
    QNetworkAccessManager ag;
    QString yukluSertifikaYolu;
    QList<QSslCertificate> ekSertifikalar;

    QSslConfiguration tls()
    {
        const QString yol = ServisAyar::ekSertifikaYolu();
        if (yol != yukluSertifikaYolu) {
            yukluSertifikaYolu = yol;
            ekSertifikalar = yol.isEmpty() ? QList<QSslCertificate>{} : QSslCertificate::fromPath(yol, QSsl::Pem);
            ag.clearConnectionCache();
        }
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        if (!ekSertifikalar.isEmpty())
            c.addCaCertificates(ekSertifikalar);
        return c;
    }

    QNetworkRequest istek(const QUrl& adres)
    {
        QNetworkRequest r(adres);
        if (adres.scheme() == QLatin1String("https"))
            r.setSslConfiguration(tls());
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        return r;
    }
};

namespace {

QCoro::Task<HttpYanit> bekle(QNetworkReply* yanit, int zamanAsimiMs, QPointer<QObject> sahip, bool sahipVardi,
                             qint64 enBuyukGovde = 0)
{
    HttpYanit sonuc;
    if (sahipVardi && !sahip) {
        yanit->abort();
        yanit->deleteLater();
        sonuc.iptal = true;
        sonuc.hata = QStringLiteral("cancelled");
        co_return sonuc;
    }
    bool zamanDoldu = false;
    bool iptalEdildi = false;
    QTimer sayac;
    sayac.setSingleShot(true);
    QObject::connect(&sayac, &QTimer::timeout, yanit, [&zamanDoldu, yanit] {
        zamanDoldu = true;
        yanit->abort();
    });
    if (zamanAsimiMs > 0)
        sayac.start(zamanAsimiMs);
    bool cokBuyuk = false;
    if (enBuyukGovde > 0)
        QObject::connect(yanit, &QNetworkReply::downloadProgress, yanit,
                         [&cokBuyuk, yanit, enBuyukGovde](qint64 alinan, qint64 toplam) {
                             if (!cokBuyuk && (alinan > enBuyukGovde || toplam > enBuyukGovde)) {
                                 cokBuyuk = true;
                                 yanit->abort();
                             }
                         });
    QMetaObject::Connection iptalBag;
    if (sahip)
        iptalBag = QObject::connect(sahip.data(), &QObject::destroyed, yanit, [&iptalEdildi, yanit] {
            iptalEdildi = true;
            yanit->abort();
        });

    if (!yanit->isFinished()) {
        auto bitti = qCoro(yanit, &QNetworkReply::finished);
        co_await bitti;
    }
    sayac.stop();
    QObject::disconnect(iptalBag);

    sonuc.zamanAsimi = zamanDoldu;
    sonuc.iptal = iptalEdildi;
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
    if (cokBuyuk) {
        sonuc.durum = 0;
        sonuc.cokBuyuk = true;
        sonuc.hata = QStringLiteral("reply body over %1 bytes").arg(enBuyukGovde);
    } else if (zamanDoldu) {
        sonuc.durum = 0;
        sonuc.hata = QStringLiteral("time-out after %1 ms").arg(zamanAsimiMs);
    } else if (iptalEdildi) {
        sonuc.durum = 0;
        sonuc.hata = QStringLiteral("cancelled");
    } else if (yanit->error() != QNetworkReply::NoError &&
               (sonuc.durum == 0 || yanit->error() < QNetworkReply::ProxyConnectionRefusedError)) {
        // A transport failure is no reply, also after a status line: a body cut off is not a body.
        sonuc.durum = 0;
        sonuc.hata = yanit->errorString();
    } else {
        sonuc.govde = yanit->readAll();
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
    static HttpIstemci tek;
    return tek;
}

QNetworkCookieJar* HttpIstemci::cerezler() { return _ic->ag.cookieJar(); }

void HttpIstemci::sifirla()
{
    _ic->ag.clearConnectionCache();
    _ic->ag.clearAccessCache();
    _ic->yukluSertifikaYolu = QStringLiteral("\x01"); // forces a reload on the next request
}

QCoro::Task<HttpYanit> HttpIstemci::postJson(QUrl adres, QByteArray govde, int zamanAsimiMs, QPointer<QObject> sahip)
{
    QNetworkRequest r = _ic->istek(adres);
    r.setRawHeader("content-type", "application/json");
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(_ic->ag.post(r, govde), zamanAsimiMs, sahip, sahipVardi);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::postForm(QUrl adres, QList<QPair<QString, QString>> alanlar, int zamanAsimiMs,
                                             QPointer<QObject> sahip)
{
    QNetworkRequest r = _ic->istek(adres);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(_ic->ag.post(r, formKodla(alanlar)), zamanAsimiMs, sahip, sahipVardi);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::postCokParcali(QUrl adres, QList<FormParca> parcalar, int zamanAsimiMs,
                                                   QPointer<QObject> sahip)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormParca& p : parcalar) {
        QHttpPart parca;
        QString ad = p.ad;
        ad.remove(u'"');
        QString basliq = QStringLiteral("form-data; name=\"%1\"").arg(ad);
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
    form->setParent(yanit);
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(yanit, zamanAsimiMs, sahip, sahipVardi);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::get(QUrl adres, int zamanAsimiMs, QPointer<QObject> sahip)
{
    const bool sahipVardi = !sahip.isNull();
    auto is = bekle(_ic->ag.get(_ic->istek(adres)), zamanAsimiMs, sahip, sahipVardi);
    co_return co_await is;
}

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
    QNetworkRequest r = _ic->istek(adres);
    for (const auto& [ad, deger] : basliklar)
        r.setRawHeader(ad, deger);
    if (!secenekler.ortakCerezler) {
        r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    }
    const bool sahipVardi = !secenekler.sahip.isNull();
    QNetworkReply* yanit = govde.isEmpty() ? _ic->ag.sendCustomRequest(r, metot) : _ic->ag.sendCustomRequest(r, metot, govde);
    auto is = bekle(yanit, zamanAsimiMs, secenekler.sahip, sahipVardi, secenekler.enBuyukGovde);
    co_return co_await is;
}

QCoro::Task<HttpYanit> HttpIstemci::gonderCokParcali(QByteArray metot, QUrl adres, Basliklar basliklar,
                                                     QHttpMultiPart* govde, int zamanAsimiMs)
{
    QNetworkRequest r = _ic->istek(adres);
    for (const auto& [ad, deger] : basliklar)
        r.setRawHeader(ad, deger);
    QNetworkReply* yanit = _ic->ag.sendCustomRequest(r, metot, govde);
    govde->setParent(yanit);
    auto is = bekle(yanit, zamanAsimiMs, {}, false);
    co_return co_await is;
}
