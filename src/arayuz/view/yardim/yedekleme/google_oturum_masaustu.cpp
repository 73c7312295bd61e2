/*
 * Signs in by way of the system browser and turns the answer into a GoogleHesap. The order in
 * oturumAc() matters: the local listener opens, the browser gets a URL built from fresh random
 * values, donusuBekle() reads the redirect, its state is compared, the code is traded, and the
 * drive is asked for the e-mail. A refused or unanswered step before the e-mail ends the attempt
 * with nullopt. The last access token stays in _sonJeton, where oturumKapat() takes it for
 * revoking.
 */
#include "arayuz/view/yardim/yedekleme/google_oturum_masaustu.h"

#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"
#include "arayuz/view/yardim/yedekleme/google_jeton_sunucusu.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcorotimer.h>

#include <QElapsedTimer>

#include <chrono>

#include <nlohmann/json.hpp>

#include <memory>

using nlohmann::ordered_json;

namespace {

const QString konum = QStringLiteral("GoogleOturumMasaustu->oturumAc");

// A preference of blanks counts as unset, since the value is trimmed before the test.
QString oturumTercih(const char* ad, const QString& varsayilan = {})
{
    const QString v = TercihDeposu::getString(QLatin1String(ad)).value_or(QString()).trimmed();
    return v.isEmpty() ? varsayilan : v;
}

// https, or plain http to the loopback host (tests).
QUrl guvenliSunucu(const QString& ayar, const QString& varsayilan)
{
    const QUrl u(ayar);
    const bool yerel = u.host() == QLatin1String("127.0.0.1") || u.host() == QLatin1String("localhost");
    // An empty setting is an invalid QUrl and takes the default, as does plain http to a host
    // other than the loopback.
    if (u.isValid() && (u.scheme() == QLatin1String("https") || (u.scheme() == QLatin1String("http") && yerel)))
        return u;
    return QUrl(varsayilan);
}

// Gives URL-safe text from the system's generator: 48 bytes become 64 characters, 16 become 22
// with the padding left off. A PKCE verifier must have 43 to 128, so 48 bytes fit.
QByteArray rastgele(int bayt)
{
    QByteArray b(bayt, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::system()->bounded(256));
    return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QUrl oturumYolEkle(QUrl taban, const QString& yol)
{
    // Without the trailing slash cut off, a base path of / would give a double slash; yol must
    // begin with its own.
    QString p = taban.path();
    if (p.endsWith('/'))
        p.chop(1);
    taban.setPath(p + yol);
    return taban;
}

struct Donus {
    QString kod;
    QString durum;
    QString hata;
};

// Waits on the listener for the browser's return and answers it with a short page.
QCoro::Task<std::optional<Donus>> donusuBekle(QTcpServer* dinleyici, int beklemeMs)
{
    QElapsedTimer sure;
    sure.start();
    // The limit is tested between connections only, so a browser slow to send can hold the wait
    // beyond beklemeMs by its own read timeouts.
    while (sure.elapsed() < beklemeMs) {
        if (!dinleyici->hasPendingConnections()) {
            auto adim = QCoro::sleepFor(std::chrono::milliseconds(50));
            co_await adim;
            continue;
        }
        std::unique_ptr<QTcpSocket> soket(dinleyici->nextPendingConnection());
        if (!soket)
            continue;
        QByteArray istek;
        // A request may come in pieces, so it is read up to the blank line that ends the headers.
        // 16384 bytes or 5 seconds of silence end the reading too, and what has come is parsed.
        while (!istek.contains("\r\n\r\n") && istek.size() < 16384) {
            if (!soket->bytesAvailable()) {
                auto hazir = qCoro(soket.get()).waitForReadyRead(5000);
                if (!co_await hazir)
                    break;
            }
            istek += soket->readAll();
        }
        const QList<QByteArray> ilk = istek.left(istek.indexOf("\r\n")).split(' ');
        // The target is the second word of the request line; value(1) gives an empty array if
        // there is none, and the request then counts as having no code.
        const QUrl url(QString::fromLatin1(ilk.value(1)));
        const QUrlQuery sorgu(url);
        const QByteArray sayfa = "<html><body>Morvena: you can close this window.</body></html>";
        soket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(sayfa.size()) + "\r\nConnection: close\r\n\r\n" + sayfa);
        soket->flush();
        soket->disconnectFromHost();
        if (!sorgu.hasQueryItem(QStringLiteral("code")) && !sorgu.hasQueryItem(QStringLiteral("error")))
            continue;   // favicon and the like
        // Decoded in full, so a %2F in the code is a slash again before kodTakas() gets it.
        co_return Donus{sorgu.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded),
                        sorgu.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded),
                        sorgu.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded)};
    }
    co_return std::nullopt;
}

}  // namespace

QUrl GoogleOturumMasaustu::girisSunucusu()
{
    return guvenliSunucu(oturumTercih("google_oauth_giris_sunucusu"), QStringLiteral("https://accounts.google.com"));
}

QUrl GoogleOturumMasaustu::jetonSunucusu() { return GoogleJetonSunucusu::adres(); }

bool GoogleOturumMasaustu::isHazir() const { return !GoogleJetonSunucusu::istemci().isEmpty(); }

// The object must outlive this coroutine: _beklemeMs and _sonJeton are used after waits.
QCoro::Task<std::optional<GoogleHesap>> GoogleOturumMasaustu::oturumAc()
{
    const QString istemci = GoogleJetonSunucusu::istemci();
    if (istemci.isEmpty()) {
        LogHelper::inst().ekle(QStringLiteral("no Google client id is set (preference google_oauth_istemci)"), konum);
        co_return std::nullopt;
    }
    auto dinleyici = std::make_unique<QTcpServer>();
    // Port 0 lets the system choose a free one. It must be listening before the browser opens, as
    // the redirect address holds its number.
    if (!dinleyici->listen(QHostAddress::LocalHost, 0)) {
        LogHelper::inst().ekle(QStringLiteral("no local port for the sign-in"), konum);
        co_return std::nullopt;
    }
    const QString donusAdresi = QStringLiteral("http://127.0.0.1:%1").arg(dinleyici->serverPort());
    const QByteArray dogrulayici = rastgele(48);
    // The challenge hashes the verifier's text, not its raw bytes; the 32 byte digest becomes 43
    // characters.
    const QByteArray meydan = QCryptographicHash::hash(dogrulayici, QCryptographicHash::Sha256)
                                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QString durum = QString::fromLatin1(rastgele(16));

    QUrl giris = oturumYolEkle(girisSunucusu(), QStringLiteral("/o/oauth2/v2/auth"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("client_id"), istemci);
    q.addQueryItem(QStringLiteral("redirect_uri"), donusAdresi);
    q.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    q.addQueryItem(QStringLiteral("scope"), QLatin1String(driveKapsami) + QStringLiteral(" email"));
    q.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(meydan));
    q.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    q.addQueryItem(QStringLiteral("state"), durum);
    // A refresh token keeps the scheduled backup signed in after the access token has expired;
    // Google gives one only with offline access, and reliably only on a fresh consent.
    q.addQueryItem(QStringLiteral("access_type"), QStringLiteral("offline"));
    q.addQueryItem(QStringLiteral("prompt"), QStringLiteral("consent"));
    giris.setQuery(q);
    auto ac = InternetHelper::webSayfasiniAc(giris.toString(QUrl::FullyEncoded));
    if (!co_await ac)
        co_return std::nullopt;

    auto bekle = donusuBekle(dinleyici.get(), _beklemeMs);
    const std::optional<Donus> donus = co_await bekle;
    dinleyici->close();
    if (!donus || !donus->hata.isEmpty() || donus->kod.isEmpty()) {
        LogHelper::inst().ekle(donus ? QStringLiteral("the sign-in was refused: ") + donus->hata
                                     : QStringLiteral("the sign-in timed out"),
                               konum);
        co_return std::nullopt;
    }
    // The answer must belong to this request.
    if (donus->durum != durum) {
        LogHelper::inst().ekle(QStringLiteral("the sign-in answer does not match the request"), konum);
        co_return std::nullopt;
    }

    std::optional<GoogleJeton> jeton;
    try {
        // OAuth wants the same redirect address here as in the consent URL, and the verifier whose
        // hash went out there.
        auto takas = GoogleJetonSunucusu::kodTakas(donus->kod, donusAdresi, QString::fromLatin1(dogrulayici));
        jeton = co_await takas;
    } catch (const JetonHatasi& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
    }
    if (!jeton)
        co_return std::nullopt;
    const QString yetki = QStringLiteral("Bearer ") + jeton->erisim;

    // The account's address, as the drive knows it.
    QString email;
    QUrl hakkinda = oturumYolEkle(GoogleDriveApi::sunucu(), QStringLiteral("/drive/v3/about"));
    hakkinda.setQuery(QStringLiteral("fields=user(emailAddress)"));
    auto hakkindaIstegi = HttpIstemci::inst().gonder("GET", hakkinda, {{"Authorization", yetki.toUtf8()}}, {}, 30000);
    const HttpYanit h = co_await hakkindaIstegi;
    // The false turns parse errors into a discarded value, which is_object() rejects. A failed or
    // odd answer leaves the e-mail empty and the sign-in still succeeds.
    const ordered_json hj = ordered_json::parse(h.govde.constData(), h.govde.constData() + h.govde.size(), nullptr, false);
    if (h.isBasarili() && hj.is_object() && hj.contains("user") && hj["user"].is_object() &&
        hj["user"].contains("emailAddress") && hj["user"]["emailAddress"].is_string())
        email = QString::fromStdString(hj["user"]["emailAddress"].get<std::string>());
    _sonJeton = jeton->erisim;
    co_return GoogleHesap{email, {{QStringLiteral("Authorization"), yetki}}, jeton->yenileme};
}

// The exchange empties _sonJeton, so one token is handed over for revoking once.
void GoogleOturumMasaustu::oturumKapat() { GoogleJetonSunucusu::iptalEt(std::exchange(_sonJeton, QString())); }
