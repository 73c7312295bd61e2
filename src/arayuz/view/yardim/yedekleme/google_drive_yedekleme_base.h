#pragma once

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/yardim/yedekleme/google_drive_yedek_bilgi.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class GoogleDriveApi;

// One backup file of the application in the user's Google Drive, named prefix + "Yedek." +
// extension: sign-in (stored in the encrypted key-value storage under prefix + "_Authorization" and
// prefix + "_Email"; the authorisation is never logged), lookup, upload (create or replace), download
// into the temporary folder and sign-out. Every operation catches its own failures, logs them and
// gives its neutral result.
class GoogleDriveYedeklemeBase : public QObject {
    Q_OBJECT
public:
    GoogleDriveYedeklemeBase(QString onEk, QString uzanti, QObject* ebeveyn = nullptr);
    ~GoogleDriveYedeklemeBase() override;

    Gozlenebilir<GoogleDriveYedekBilgi> yedekBilgi;
    Gozlenebilir<QString> email;

    QString dosyaAdi() const { return _onEk + QStringLiteral("Yedek.") + _uzanti; }
    QString yetkiAnahtari() const { return _onEk + QStringLiteral("_Authorization"); }
    QString emailAnahtari() const { return _onEk + QStringLiteral("_Email"); }
    bool isBagli() const { return _driveApi != nullptr; }

    // Restores the stored sign-in (tested with a listing) or, with interaction allowed, signs in;
    // true when a drive client exists afterwards.
    QCoro::Task<bool> init(bool isEtkilesimli);
    // Reads the newest drive file of the backup's name into yedekBilgi; true when the lookup ran.
    QCoro::Task<bool> yedekKontrol();
    // Uploads the archive, replacing the known drive file or creating one; true when the drive gave an id.
    QCoro::Task<bool> yedekle(QString arsivYolu);
    // Downloads the known drive file into the emptied temporary folder; the local file, or nothing.
    QCoro::Task<std::optional<QString>> yedekIndir();
    // Forgets the sign-in and signs the account out.
    QCoro::Task<void> cikisYap();

private:
    QCoro::Task<void> setDrive();

    QString _onEk;
    QString _uzanti;
    std::shared_ptr<GoogleDriveApi> _driveApi;
};
