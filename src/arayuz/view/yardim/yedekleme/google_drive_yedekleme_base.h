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
// extension: sign-in (stored in the encrypted key-value storage under prefix + "_Authorization",
// prefix + "_Email" and, for renewing an expired authorisation, prefix + "_Yenileme"; no token is
// ever logged), lookup, upload (create or replace), download into the temporary folder and
// sign-out. A drive call refused with 401 trades the stored refresh token for a new authorisation,
// stores it and is tried once more. Every operation catches its own failures, logs them and gives
// its neutral result.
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
    QString yenilemeAnahtari() const { return _onEk + QStringLiteral("_Yenileme"); }
    bool isBagli() const { return _driveApi != nullptr; }

    // Restores the stored sign-in (tested with a listing) or, with interaction allowed, signs in;
    // true when a drive client exists afterwards.
    QCoro::Task<bool> init(bool isEtkilesimli);
    // Reads the newest drive file of the backup's name into yedekBilgi (cleared when there is none);
    // true when the lookup ran.
    QCoro::Task<bool> yedekKontrol();
    // Uploads the archive, replacing the known drive file or creating one (also when the known one
    // is gone); true when the drive gave an id.
    QCoro::Task<bool> yedekle(QString arsivYolu);
    // Downloads the known drive file into the emptied temporary folder; the local file, or nothing.
    QCoro::Task<std::optional<QString>> yedekIndir();
    // Forgets the sign-in and signs the account out.
    QCoro::Task<void> cikisYap();

private:
    QCoro::Task<void> setDrive();
    std::shared_ptr<GoogleDriveApi> yeniApi(const QString& yetki) const;
    // Runs islem(api); refused with 401, renews the authorisation, points api at a client with the
    // new one and runs it once more.
    template <class T, class F>
    QCoro::Task<T> yetkiyle(std::shared_ptr<GoogleDriveApi>& api, F islem);
    // Trades the stored refresh token for a new authorisation and stores it; throws with `neden`
    // when no refresh token is stored or the token host refuses it.
    QCoro::Task<QString> yetkiYenile(std::string neden);
    // Keeps a client renewed during an operation, unless the instance was signed out meanwhile.
    void apiyiAl(const std::shared_ptr<GoogleDriveApi>& api);

    QString _onEk;
    QString _uzanti;
    std::shared_ptr<GoogleDriveApi> _driveApi;
    // Counts sign-outs: a renewal that ends after one stores nothing.
    int _cikisSayisi = 0;
};
