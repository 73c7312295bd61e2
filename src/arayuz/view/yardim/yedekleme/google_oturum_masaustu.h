#pragma once

#include "arayuz/view/yardim/yedekleme/google_oturum.h"

#include <QUrl>

// Google sign-in on the desktop: the OAuth 2.0 flow for installed programs. The browser opens the
// consent page; Google sends the user back to a one-time listener on 127.0.0.1, whose code is traded
// (with a PKCE verifier) at the token host for an access token and a refresh token; the e-mail comes
// from the drive's "about". The client id and secret of the program's Google project, and the two
// hosts, are preferences:
// "google_oauth_istemci", "google_oauth_istemci_sifresi", "google_oauth_giris_sunucusu" (default
// https://accounts.google.com) and "google_oauth_jeton_sunucusu" (default https://oauth2.googleapis.com).
class GoogleOturumMasaustu : public GoogleOturum {
public:
    QCoro::Task<std::optional<GoogleHesap>> oturumAc() override;
    void oturumKapat() override;
    // Only with the program's client id set.
    bool isHazir() const override;

    // How long the listener waits for the browser (tests shorten it).
    void setBeklemeMs(int ms) { _beklemeMs = ms; }
    static QUrl girisSunucusu();
    static QUrl jetonSunucusu();

private:
    int _beklemeMs = 5 * 60 * 1000;
    QString _sonJeton;
};
