#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <stdexcept>

// What the token host gave: the access token and, when it sent one, the refresh token.
struct GoogleJeton {
    QString erisim;
    QString yenileme;
};

// A refusal of the token host. The text holds the status and the host's error code, never a token.
class JetonHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The token host of the Google sign-in (preference "google_oauth_jeton_sunucusu", default
// https://oauth2.googleapis.com) with the program's client id and secret (preferences
// "google_oauth_istemci" and "google_oauth_istemci_sifresi"): trades a consent code or a refresh
// token for an access token, and revokes a grant.
class GoogleJetonSunucusu {
public:
    static QUrl adres();
    static QString istemci();

    // The code that the browser brought back, with the PKCE verifier. Throws JetonHatasi.
    static QCoro::Task<GoogleJeton> kodTakas(QString kod, QString donusAdresi, QString dogrulayici);
    // A new access token for the refresh token; the answer's refresh token is "" unless the host
    // rotated it. Throws JetonHatasi.
    static QCoro::Task<GoogleJeton> yenile(QString yenilemeJetonu);
    // Revokes the token (and with a refresh token the whole grant); not waited for.
    static void iptalEt(QString jeton);

private:
    static QCoro::Task<GoogleJeton> iste(const char* islem, QList<QPair<QString, QString>> alanlar);
};
