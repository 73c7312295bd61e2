#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// A refused or failed drive call, with the HTTP status (0 for a transport failure or an unreadable
// answer). The text never holds the authorisation.
class DriveHatasi : public std::runtime_error {
public:
    explicit DriveHatasi(const std::string& metin, int durum = 0) : std::runtime_error(metin), _durum(durum) {}
    int durum() const { return _durum; }
    bool isYetkiReddi() const { return _durum == 401; }
    bool isBulunamadi() const { return _durum == 404; }

private:
    int _durum;
};

// An HTTP client that adds the given headers to every request, replacing any of the same name.
class GoogleAuthClient {
public:
    explicit GoogleAuthClient(QMap<QByteArray, QByteArray> basliklar) : _basliklar(std::move(basliklar)) {}
    const QMap<QByteArray, QByteArray>& basliklar() const { return _basliklar; }

private:
    QMap<QByteArray, QByteArray> _basliklar;
};

// One file of a listing; the fields the listing did not select stay empty.
struct DriveDosya {
    QString id;
    QString ad;
    std::optional<int64_t> degismeUtc;   // modifiedTime
    std::optional<QString> boyut;        // size, a decimal text
};

// The drive files interface, version 3, under the host of the setting (service path "drive/v3/").
class GoogleDriveApi {
public:
    // "https://www.googleapis.com" unless the preference "google_drive_sunucu" names another; only
    // https is accepted, but for the loopback host (tests).
    static QUrl sunucu();
    static void setSunucu(const QString& adres);

    GoogleDriveApi(QUrl sunucu, GoogleAuthClient istemci) : _sunucu(std::move(sunucu)), _istemci(std::move(istemci)) {}

    // The files whose name is `ad`; none when the answer holds no file list. Throws DriveHatasi.
    QCoro::Task<std::optional<std::vector<DriveDosya>>> listele(QString ad, QString alanlar);
    // Creates a file named `ad` with the content of the local file; the new id ("" when the answer has none).
    QCoro::Task<QString> olustur(QString ad, QString yerelDosya);
    // Replaces the content (and name) of the file.
    QCoro::Task<QString> guncelle(QString id, QString ad, QString yerelDosya);
    // Streams the content of the file into hedefYol. With beklenenBoyut (0 or more) the content
    // must be exactly that long, else it may be at most enBuyukIndirme; a failed download leaves
    // no file. Throws DriveHatasi.
    QCoro::Task<void> indir(QString id, QString hedefYol, qint64 beklenenBoyut);
    static constexpr qint64 enBuyukIndirme = 4LL * 1024 * 1024 * 1024;
    // Milliseconds of a listing and of a transfer (30 s and 30 min; tests shorten them).
    static void setZamanAsimlari(int listeMs, int aktarimMs);

private:
    QCoro::Task<QString> yukle(QByteArray metot, QString yol, QString ad, QString yerelDosya);
    QUrl adres(const QString& yol, const QList<QPair<QString, QString>>& sorgu) const;

    QUrl _sunucu;
    GoogleAuthClient _istemci;
};
