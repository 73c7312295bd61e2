/*
 * Obtains and revokes OAuth tokens at the token host for the Google sign-in. kodTakas and yenile
 * differ only in the form fields they pass to iste, which adds the client's identity, posts the
 * form and either returns a GoogleJeton or throws JetonHatasi. Host, client id and secret are read
 * from the preferences for each token request, so a change applies from the next one. iptalEt
 * stands apart: it reports nothing back to its caller.
 */
#include "arayuz/view/yardim/yedekleme/google_jeton_sunucusu.h"

#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/http_istemci.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

constexpr int zamanAsimiMs = 30000;

QString jetonTercih(const char* ad)
{
    return TercihDeposu::getString(QLatin1String(ad)).value_or(QString()).trimmed();
}

// Avoids a double slash: a base path of / or none gives /token, and /x/ gives /x/token.
QUrl jetonYolEkle(QUrl taban, const QString& yol)
{
    QString p = taban.path();
    if (p.endsWith('/'))
        p.chop(1);
    taban.setPath(p + yol);
    return taban;
}

QString jetonMetinAlan(const ordered_json& j, const char* ad)
{
    return j.is_object() && j.contains(ad) && j[ad].is_string() ? QString::fromStdString(j[ad].get<std::string>()) : QString();
}

}  // namespace

QUrl GoogleJetonSunucusu::adres()
{
    const QUrl varsayilan(QStringLiteral("https://oauth2.googleapis.com"));
    const QString ayar = jetonTercih("google_oauth_jeton_sunucusu");
    if (ayar.isEmpty())
        return varsayilan;
    // https, or plain http to the loopback host (tests).
    const QUrl u(ayar);
    const bool yerel = u.host() == QLatin1String("127.0.0.1") || u.host() == QLatin1String("localhost");
    if (u.isValid() && (u.scheme() == QLatin1String("https") || (u.scheme() == QLatin1String("http") && yerel)))
        return u;
    return varsayilan;
}

QString GoogleJetonSunucusu::istemci() { return jetonTercih("google_oauth_istemci"); }

QCoro::Task<GoogleJeton> GoogleJetonSunucusu::iste(const char* islem, QList<QPair<QString, QString>> alanlar)
{
    const QString kimlik = istemci();
    if (kimlik.isEmpty())
        throw JetonHatasi(std::string(islem) + " failed: no Google client id is set (preference google_oauth_istemci)");
    alanlar.append({QStringLiteral("client_id"), kimlik});
    const QString sifre = jetonTercih("google_oauth_istemci_sifresi");
    if (!sifre.isEmpty())
        alanlar.append({QStringLiteral("client_secret"), sifre});
    auto is = HttpIstemci::inst().postForm(jetonYolEkle(adres(), QStringLiteral("/token")), std::move(alanlar), zamanAsimiMs);
    const HttpYanit y = co_await is;
    const ordered_json j = ordered_json::parse(y.govde.constData(), y.govde.constData() + y.govde.size(), nullptr, false);
    const QString erisim = jetonMetinAlan(j, "access_token");
    // Success needs both a good status and an access token; a 200 without one ends as "the refresh
    // failed: HTTP 200".
    if (!y.isBasarili() || erisim.isEmpty()) {
        std::string metin = std::string(islem) + " failed: ";
        metin += y.durum == 0 ? y.hata.toStdString() : "HTTP " + std::to_string(y.durum);
        // Only the host's short error code ("invalid_grant"); the rest of the answer stays out of the log.
        static const QRegularExpression kod(QStringLiteral("^[a-z_]{1,40}$"));
        const QString hata = jetonMetinAlan(j, "error");
        // Capitals, spaces or digits make the match fail, so free text such as "Invalid grant" is
        // left out.
        if (kod.match(hata).hasMatch())
            metin += " (" + hata.toStdString() + ")";
        throw JetonHatasi(metin);
    }
    // A missing refresh_token comes back as empty text, on which yetkiYenile keeps the stored one.
    co_return GoogleJeton{erisim, jetonMetinAlan(j, "refresh_token")};
}

QCoro::Task<GoogleJeton> GoogleJetonSunucusu::kodTakas(QString kod, QString donusAdresi, QString dogrulayici)
{
    // redirect_uri and code_verifier have to belong to the authorisation request that produced the
    // code, or the host refuses the exchange.
    auto is = iste("the token request", {{QStringLiteral("code"), kod},
                                         {QStringLiteral("redirect_uri"), donusAdresi},
                                         {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                         {QStringLiteral("code_verifier"), dogrulayici}});
    co_return co_await is;
}

QCoro::Task<GoogleJeton> GoogleJetonSunucusu::yenile(QString yenilemeJetonu)
{
    auto is = iste("the refresh", {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                   {QStringLiteral("refresh_token"), yenilemeJetonu}});
    co_return co_await is;
}

void GoogleJetonSunucusu::iptalEt(QString jeton)
{
    if (jeton.isEmpty())
        return;
    // j is a parameter, not a capture: the lambda object is gone when iptalEt returns, but the
    // coroutine's frame keeps its own copy. The task is not awaited, so a sign-out does not wait
    // for the host, and the answer is not looked at.
    auto iptal = [](QString j) -> QCoro::Task<void> {
        auto is = HttpIstemci::inst().postForm(jetonYolEkle(adres(), QStringLiteral("/revoke")), {{QStringLiteral("token"), j}},
                                               zamanAsimiMs);
        co_await is;
    };
    iptal(std::move(jeton));
}
