#pragma once

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// A signed-in Google account as the drive backup needs it: the e-mail, the authorisation headers
// of its requests (only "Authorization" is used) and, where the sign-in gave one, the refresh token
// that renews the authorisation once it has expired.
struct GoogleHesap {
    QString email;
    QMap<QString, QString> basliklar;
    QString yenilemeJetonu{};
};

// The Google sign-in service with the full-drive scope. The program installs the desktop one at
// start; tests install their own.
class GoogleOturum {
public:
    static constexpr const char* driveKapsami = "https://www.googleapis.com/auth/drive";

    virtual ~GoogleOturum() = default;
    // Interactive sign-in; nothing when the user cancels or it fails.
    virtual QCoro::Task<std::optional<GoogleHesap>> oturumAc() = 0;
    // Signs the account out; not waited for.
    virtual void oturumKapat() = 0;
    // Whether a sign-in can start at all here (the desktop needs the program's client id).
    virtual bool isHazir() const { return true; }

    static GoogleOturum& aktif();
    static void setAktif(std::unique_ptr<GoogleOturum> oturum);
};
