/*
 * Carries out listing, upload and download of drive files over HttpIstemci and turns a failed
 * answer into DriveHatasi. Each call builds its URL with adres, copies the client's headers with
 * basliklar and awaits the answer; listings and uploads then pass through jsonGovde, while a
 * download checks only the status. The status kept in the exception is what callers act on, 401
 * and 404 above all. The two time limits are shared by all instances, whereas the host is fixed
 * per instance at construction.
 */
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"

#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/http_istemci.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

const QString sunucuTercihi = QStringLiteral("google_drive_sunucu");
const QString varsayilanSunucu = QStringLiteral("https://www.googleapis.com");
int listeZamanAsimiMs = 30000;
int aktarimZamanAsimiMs = 30 * 60 * 1000;

bool yerelMi(const QUrl& u)
{
    const QString h = u.host();
    return h == QLatin1String("127.0.0.1") || h == QLatin1String("localhost") || h == QLatin1String("::1");
}

HttpIstemci::Basliklar basliklar(const GoogleAuthClient& istemci)
{
    HttpIstemci::Basliklar b;
    for (auto it = istemci.basliklar().begin(); it != istemci.basliklar().end(); ++it)
        b.append({it.key(), it.value()});
    return b;
}

// The status and the service's own error text, never a request header.
[[noreturn]] void yanitHatasi(const char* islem, const HttpYanit& y)
{
    std::string metin = std::string(islem) + " failed: ";
    if (y.durum == 0) {
        metin += y.hata.toStdString();
    } else {
        metin += "HTTP " + std::to_string(y.durum);
        // Parsing without exceptions gives a discarded value for an HTML or empty body; that is no
        // object, so the text then ends after the status, as in "list failed: HTTP 502".
        const ordered_json j = ordered_json::parse(y.govde.constData(), y.govde.constData() + y.govde.size(), nullptr, false);
        if (j.is_object() && j.contains("error") && j["error"].is_object() && j["error"].contains("message") &&
            j["error"]["message"].is_string())
            metin += " (" + j["error"]["message"].get<std::string>().substr(0, 300) + ")";
    }
    throw DriveHatasi(metin, y.durum);
}

// An unsuccessful answer throws with its own status. A successful one with an empty or broken body
// throws with status 0, so isYetkiReddi and isBulunamadi are both false and no renewal is tried.
ordered_json jsonGovde(const char* islem, const HttpYanit& y)
{
    if (!y.isBasarili())
        yanitHatasi(islem, y);
    ordered_json j = ordered_json::parse(y.govde.constData(), y.govde.constData() + y.govde.size(), nullptr, false);
    if (j.is_discarded())
        throw DriveHatasi(std::string(islem) + " failed: the answer is no JSON");
    return j;
}

QString driveMetinAlan(const ordered_json& j, const char* ad)
{
    return j.contains(ad) && j[ad].is_string() ? QString::fromStdString(j[ad].get<std::string>()) : QString();
}

}  // namespace

void GoogleDriveApi::setZamanAsimlari(int listeMs, int aktarimMs)
{
    listeZamanAsimiMs = listeMs;
    aktarimZamanAsimiMs = aktarimMs;
}

QUrl GoogleDriveApi::sunucu()
{
    const QString ayar = TercihDeposu::getString(sunucuTercihi).value_or(QString()).trimmed();
    const QUrl u(ayar.isEmpty() ? varsayilanSunucu : ayar);
    if (u.isValid() && (u.scheme() == QLatin1String("https") || (u.scheme() == QLatin1String("http") && yerelMi(u))))
        return u;
    // Reached by a malformed setting, another scheme, or plain http to a host outside this
    // machine; the setting is then ignored rather than reported.
    return QUrl(varsayilanSunucu);
}

void GoogleDriveApi::setSunucu(const QString& adres)
{
    if (adres.isEmpty())
        TercihDeposu::sil(sunucuTercihi);
    else
        TercihDeposu::setString(sunucuTercihi, adres);
}

QUrl GoogleDriveApi::adres(const QString& yol, const QList<QPair<QString, QString>>& sorgu) const
{
    QUrl u = _sunucu;
    QString taban = u.path();
    if (taban.endsWith('/'))
        taban.chop(1);
    // TolerantMode keeps the escapes already in yol: an id "a/b" arrives as a%2Fb and stays one
    // path segment, where the default mode would encode the percent sign again.
    u.setPath(taban + yol, QUrl::TolerantMode);
    QUrlQuery q;
    // QUrlQuery leaves a plus sign as it is, which servers commonly read as a space; encoded
    // beforehand, a+b travels as a%2Bb.
    for (const auto& [ad, deger] : sorgu)
        q.addQueryItem(ad, QString::fromLatin1(QUrl::toPercentEncoding(deger)));
    u.setQuery(q);
    return u;
}

QCoro::Task<std::optional<std::vector<DriveDosya>>> GoogleDriveApi::listele(QString ad, QString alanlar)
{
    QString kacisli = ad;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just put before a quote. The name Ali's becomes Ali\'s, so its quote does not end
    // the query's string.
    kacisli.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    QList<QPair<QString, QString>> sorgu{{QStringLiteral("q"), QStringLiteral("name = '") + kacisli + '\''}};
    if (!alanlar.isEmpty())
        sorgu.append({QStringLiteral("fields"), alanlar});
    auto is = HttpIstemci::inst().gonder("GET", adres(QStringLiteral("/drive/v3/files"), sorgu), basliklar(_istemci), {},
                                         listeZamanAsimiMs);
    const HttpYanit y = co_await is;
    const ordered_json j = jsonGovde("list", y);
    // A missing file array gives nullopt, while an empty array gives an empty vector; yedekKontrol
    // takes only the latter as a deleted backup.
    if (!j.is_object() || !j.contains("files") || !j["files"].is_array())
        co_return std::nullopt;
    std::vector<DriveDosya> dosyalar;
    for (const ordered_json& f : j["files"]) {
        if (!f.is_object())
            continue;
        DriveDosya d;
        d.id = driveMetinAlan(f, "id");
        d.ad = driveMetinAlan(f, "name");
        const QString zaman = driveMetinAlan(f, "modifiedTime");
        const QDateTime t = QDateTime::fromString(zaman, Qt::ISODateWithMs);
        // Whole seconds are kept: a time 100.9 s after the epoch gives 100. An absent or
        // unreadable time leaves the field empty.
        if (t.isValid())
            d.degismeUtc = t.toSecsSinceEpoch();
        if (f.contains("size") && f["size"].is_string())
            d.boyut = QString::fromStdString(f["size"].get<std::string>());
        dosyalar.push_back(std::move(d));
    }
    co_return dosyalar;
}

QCoro::Task<QString> GoogleDriveApi::yukle(QByteArray metot, QString yol, QString ad, QString yerelDosya)
{
    auto* dosya = new QFile(yerelDosya);
    if (!dosya->open(QIODevice::ReadOnly)) {
        delete dosya;
        throw DriveHatasi("upload failed: the archive cannot be read");
    }
    auto* govde = new QHttpMultiPart(QHttpMultiPart::RelatedType);
    // The multipart owns the file, which must stay open until the body has been sent; from here on
    // deleting govde deletes both.
    dosya->setParent(govde);
    // The metadata part must precede the content in a multipart/related upload. dump() escapes
    // quotes and control characters in the name.
    QHttpPart ust;
    ust.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=UTF-8"));
    ust.setBody(QByteArray::fromStdString(ordered_json{{"name", ad.toStdString()}}.dump()));
    govde->append(ust);
    QHttpPart icerik;
    icerik.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    // Streamed from the disk; its length is known in advance.
    icerik.setBodyDevice(dosya);
    govde->append(icerik);
    auto is = HttpIstemci::inst().gonderCokParcali(metot, adres(yol, {{QStringLiteral("uploadType"), QStringLiteral("multipart")}}),
                                                   basliklar(_istemci), govde, aktarimZamanAsimiMs);
    const HttpYanit y = co_await is;
    const ordered_json j = jsonGovde("upload", y);
    co_return j.is_object() ? driveMetinAlan(j, "id") : QString();
}

QCoro::Task<QString> GoogleDriveApi::olustur(QString ad, QString yerelDosya)
{
    auto is = yukle("POST", QStringLiteral("/upload/drive/v3/files"), ad, yerelDosya);
    co_return co_await is;
}

QCoro::Task<QString> GoogleDriveApi::guncelle(QString id, QString ad, QString yerelDosya)
{
    const QString yol = QStringLiteral("/upload/drive/v3/files/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    auto is = yukle("PATCH", yol, ad, yerelDosya);
    co_return co_await is;
}

QCoro::Task<void> GoogleDriveApi::indir(QString id, QString hedefYol, qint64 beklenenBoyut)
{
    const QString yol = QStringLiteral("/drive/v3/files/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    HttpIstemci::Secenekler secenek;
    secenek.enBuyukGovde = enBuyukIndirme;
    // alt=media asks for the file's content; without it the same path answers with the metadata.
    auto is = HttpIstemci::inst().indir(adres(yol, {{QStringLiteral("alt"), QStringLiteral("media")}}), basliklar(_istemci),
                                        hedefYol, beklenenBoyut, aktarimZamanAsimiMs, secenek);
    const HttpYanit y = co_await is;
    if (!y.isBasarili())
        yanitHatasi("download", y);
}
