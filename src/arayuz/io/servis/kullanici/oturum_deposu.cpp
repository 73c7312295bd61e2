/*
 * Stores secrets under string keys, at first through the platform channel and, once a call there
 * fails, in enciphered files. The token's three calls are the general key calls with one fixed key
 * name. Each key call looks at _dosya first; a refused channel call sets it through dosyayaGec and
 * then goes on into the file branch, so the same call still does its work. File contents are
 * enciphered under the key from dosyaAnahtari, which writes create when needed and reads only look
 * up.
 */
#include "arayuz/io/servis/kullanici/oturum_deposu.h"

#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <exception>

namespace {

const char* anahtarAdi = "morvena_oturum";
const QString oturumDeposuKonum = QStringLiteral("OturumDeposu");

// commit() renames a temporary file over the target, so a failed write leaves the earlier content
// in place. It also returns false when the write() before it failed, so one check covers both.
bool yaz0600(const QString& yol, const QByteArray& veri)
{
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Narrowed before any byte goes in, and once more on the final name after the rename.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(veri);
    if (!f.commit())
        return false;
    return QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

OturumDeposu& OturumDeposu::inst()
{
    static OturumDeposu tek;
    return tek;
}

QString OturumDeposu::klasor() const
{
    return _klasor.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : _klasor;
}

// One-way until sifirla(): later calls skip the channel, so reads look where the writes since the
// switch went.
void OturumDeposu::dosyayaGec(const QString& neden)
{
    _dosya = true;
    if (!_bildirildi) {
        _bildirildi = true;
        ServisBildirim::log(QStringLiteral("no keyring (%1): the sign-in token is kept in a 0600 file").arg(neden), oturumDeposuKonum);
    }
}

// Returns the 32-character key or an empty string. A key file whose trimmed content has another
// length counts as absent, and with olustur it is replaced.
QString OturumDeposu::dosyaAnahtari(bool olustur)
{
    const QString yol = QDir(klasor()).filePath(QStringLiteral("oturum.anahtar"));
    QFile f(yol);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray a = f.readAll().trimmed();
        if (a.size() == 32)
            return QString::fromLatin1(a);
    }
    // A read stops here: a key made now could not decipher anything stored earlier.
    if (!olustur)
        return {};
    static const char harfler[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray a(32, '0');
    // sizeof counts the closing NUL, so 63 - 1 = 62 characters, and bounded(62) gives indexes 0 to
    // 61.
    for (char& c : a)
        c = harfler[QRandomGenerator::system()->bounded(int(sizeof(harfler) - 1))];
    QDir().mkpath(klasor());
    if (!yaz0600(yol, a))
        return {};
    return QString::fromLatin1(a);
}

QString OturumDeposu::dosyaAdi(const QString& anahtar)
{
    // The token has a fixed file name; another key gives "depo_", the first 32 hex digits of its
    // SHA-256 and ".dat". The same key gives the same name each time, which is how read, write and
    // delete meet.
    if (anahtar == QLatin1String(anahtarAdi))
        return QStringLiteral("oturum.dat");
    // Key names stay out of the file names.
    return QStringLiteral("depo_") +
           QString::fromLatin1(QCryptographicHash::hash(anahtar.toUtf8(), QCryptographicHash::Sha256).toHex().left(32)) +
           QStringLiteral(".dat");
}

QCoro::Task<QString> OturumDeposu::oku()
{
    auto t = okuAnahtar(QLatin1String(anahtarAdi));
    co_return co_await t;
}

QCoro::Task<bool> OturumDeposu::yaz(QString token)
{
    auto t = yazAnahtar(QLatin1String(anahtarAdi), std::move(token));
    co_return co_await t;
}

QCoro::Task<void> OturumDeposu::sil()
{
    auto t = silAnahtar(QLatin1String(anahtarAdi));
    co_await t;
}

QCoro::Task<QString> OturumDeposu::okuAnahtar(QString anahtar)
{
    if (!_dosya) {
        auto is = PlatformKanal::cagir(KanalAdlari::guvenliDepo, "oku", nlohmann::ordered_json{{"anahtar", anahtar.toStdString()}});
        const KanalCevap c = co_await is;
        if (c.basarili) {
            const auto j = c.json();
            // An answer that is not a string reads as empty and does not cause the switch to
            // files.
            co_return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString();
        }
        dosyayaGec(c.hata);
    }
    QFile f(QDir(klasor()).filePath(dosyaAdi(anahtar)));
    if (!f.open(QIODevice::ReadOnly))
        co_return QString();
    const QString dosyaAnahtar = dosyaAnahtari(false);
    if (dosyaAnahtar.isEmpty())
        co_return QString();
    // To the caller, a text that does not decipher looks the same as no stored secret.
    try {
        co_return ServisYerel::aktif().sifreCoz(QString::fromLatin1(f.readAll()), dosyaAnahtar);
    } catch (const std::exception&) {
        ServisBildirim::log(QStringLiteral("a stored secret does not decipher"), oturumDeposuKonum);
        co_return QString();
    }
}

QCoro::Task<bool> OturumDeposu::yazAnahtar(QString anahtar, QString deger)
{
    if (!_dosya) {
        auto is = PlatformKanal::cagir(KanalAdlari::guvenliDepo, "yaz",
                                       nlohmann::ordered_json{{"anahtar", anahtar.toStdString()}, {"deger", deger.toStdString()}});
        const KanalCevap c = co_await is;
        if (c.basarili)
            co_return true;
        dosyayaGec(c.hata);
    }
    const QString dosyaAnahtar = dosyaAnahtari(true);
    if (dosyaAnahtar.isEmpty()) {
        ServisBildirim::log(QStringLiteral("a secret cannot be stored"), oturumDeposuKonum);
        co_return false;
    }
    const bool tamam = yaz0600(QDir(klasor()).filePath(dosyaAdi(anahtar)),
                               ServisYerel::aktif().sifrele(deger, dosyaAnahtar).toLatin1());
    if (!tamam)
        ServisBildirim::log(QStringLiteral("a secret cannot be stored"), oturumDeposuKonum);
    co_return tamam;
}

QCoro::Task<void> OturumDeposu::silAnahtar(QString anahtar)
{
    if (!_dosya) {
        auto is = PlatformKanal::cagir(KanalAdlari::guvenliDepo, "sil", nlohmann::ordered_json{{"anahtar", anahtar.toStdString()}});
        const KanalCevap c = co_await is;
        if (!c.basarili)
            dosyayaGec(c.hata);
    }
    // Runs after a successful channel delete too, so a file left by an earlier run on the fallback
    // goes as well. A file that does not exist is no error.
    QFile::remove(QDir(klasor()).filePath(dosyaAdi(anahtar)));
}
