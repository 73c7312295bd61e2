#include "arayuz/view/yardim/yedekleme/google_drive_yedekleme_base.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"
#include "arayuz/view/yardim/yedekleme/google_oturum.h"

#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::ordered_json;

namespace {

QCoro::Task<QString> depoOku(QString anahtar)
{
    auto is = PlatformKanal::cagir(KanalAdlari::guvenliDepo, "oku", ordered_json{{"anahtar", anahtar.toStdString()}});
    const KanalCevap c = co_await is;
    if (!c.basarili)
        throw std::runtime_error("the secure storage cannot be read: " + c.hata.toStdString());
    const ordered_json j = c.json();
    co_return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString();
}

QCoro::Task<void> depoYaz(QString anahtar, QString deger)
{
    auto is = PlatformKanal::cagir(KanalAdlari::guvenliDepo, "yaz",
                                   ordered_json{{"anahtar", anahtar.toStdString()}, {"deger", deger.toStdString()}});
    const KanalCevap c = co_await is;
    if (!c.basarili)
        throw std::runtime_error("the secure storage cannot be written: " + c.hata.toStdString());
}

QCoro::Task<void> depoSil(QString anahtar)
{
    auto is = PlatformKanal::cagir(KanalAdlari::guvenliDepo, "sil", ordered_json{{"anahtar", anahtar.toStdString()}});
    const KanalCevap c = co_await is;
    if (!c.basarili)
        LogHelper::inst().ekle(c.hata, QStringLiteral("GoogleDriveBase->cikisYap"));
}

void logla(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

}  // namespace

GoogleDriveYedeklemeBase::GoogleDriveYedeklemeBase(QString onEk, QString uzanti, QObject* ebeveyn)
    : QObject(ebeveyn), _onEk(std::move(onEk)), _uzanti(std::move(uzanti))
{
}

GoogleDriveYedeklemeBase::~GoogleDriveYedeklemeBase() = default;

QCoro::Task<void> GoogleDriveYedeklemeBase::setDrive()
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    auto yetkiOku = depoOku(yetkiAnahtari());
    const QString yetki = co_await yetkiOku;
    auto emailOku = depoOku(emailAnahtari());
    const QString kayitliEmail = co_await emailOku;
    if (!self)
        co_return;
    email.set(kayitliEmail);
    if (yetki.isEmpty())
        co_return;
    auto api = std::make_shared<GoogleDriveApi>(
        GoogleDriveApi::sunucu(),
        GoogleAuthClient({{QByteArrayLiteral("Authorization"), yetki.toUtf8()}, {QByteArrayLiteral("X-Goog-AuthUser"), "0"}}));
    // The stored authorisation is tried once; a refusal leaves the instance signed out.
    auto dene = api->listele(dosyaAdi(), {});
    co_await dene;
    if (self)
        _driveApi = std::move(api);
}

QCoro::Task<bool> GoogleDriveYedeklemeBase::init(bool isEtkilesimli)
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    try {
        auto s = setDrive();
        co_await s;
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->_getGoogleAuthClient->Oturum Kontrol");
    }
    if (!self)
        co_return false;
    if (_driveApi || !isEtkilesimli)
        co_return _driveApi != nullptr;
    try {
        auto giris = GoogleOturum::aktif().oturumAc();
        const std::optional<GoogleHesap> hesap = co_await giris;
        if (self && hesap && !hesap->basliklar.isEmpty()) {
            email.set(hesap->email);
            if (hesap->basliklar.contains(QStringLiteral("Authorization"))) {
                auto y = depoYaz(yetkiAnahtari(), hesap->basliklar.value(QStringLiteral("Authorization")));
                co_await y;
            }
            auto e = depoYaz(emailAnahtari(), hesap->email);
            co_await e;
            if (self) {
                auto s = setDrive();
                co_await s;
            }
        }
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->_getGoogleAuthClient>Oturum Aç");
    }
    co_return self && _driveApi != nullptr;
}

QCoro::Task<bool> GoogleDriveYedeklemeBase::yedekKontrol()
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    try {
        if (!_driveApi)
            throw std::runtime_error("not signed in to the drive");
        auto api = _driveApi;
        auto liste = api->listele(dosyaAdi(), QStringLiteral("files(id,name,createdTime,modifiedTime,size)"));
        std::optional<std::vector<DriveDosya>> dosyalar = co_await liste;
        if (!self || !dosyalar)
            co_return false;
        if (dosyalar->empty())
            co_return true;
        // Oldest first, files without a time before all others; of equal times the later listed wins.
        std::stable_sort(dosyalar->begin(), dosyalar->end(), [](const DriveDosya& a, const DriveDosya& b) {
            if (!a.degismeUtc || !b.degismeUtc)
                return !a.degismeUtc && b.degismeUtc;
            return *a.degismeUtc < *b.degismeUtc;
        });
        const DriveDosya& son = dosyalar->back();
        GoogleDriveYedekBilgi bilgi;
        bool sayi = false;
        const qint64 boyut = son.boyut ? son.boyut->toLongLong(&sayi) : 0;
        bilgi.setBoyut(sayi ? std::optional<int64_t>(boyut) : std::nullopt);
        bilgi.setTarih(son.degismeUtc);
        bilgi.id = son.id;
        yedekBilgi.set(bilgi);
        yedekBilgi.yenile();
        co_return true;
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->yedekBilgisiniDriveUzerindenOku");
        co_return false;
    }
}

QCoro::Task<bool> GoogleDriveYedeklemeBase::yedekle(QString arsivYolu)
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    try {
        if (!_driveApi)
            throw std::runtime_error("not signed in to the drive");
        auto api = _driveApi;
        const GoogleDriveYedekBilgi onceki = yedekBilgi();
        QString id;
        if (onceki.isYedekMevcut()) {
            auto g = api->guncelle(*onceki.id, dosyaAdi(), arsivYolu);
            id = co_await g;
        } else {
            auto o = api->olustur(dosyaAdi(), arsivYolu);
            id = co_await o;
        }
        if (!self || id.isEmpty())
            co_return false;
        GoogleDriveYedekBilgi bilgi = yedekBilgi();
        bilgi.id = id;
        bilgi.setBoyut(QFileInfo(arsivYolu).size());
        bilgi.setTarih(std::nullopt);
        yedekBilgi.set(bilgi);
        yedekBilgi.yenile();
        co_return true;
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->yedekle");
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> GoogleDriveYedeklemeBase::yedekIndir()
{
    if (!_driveApi)
        co_return std::nullopt;
    QPointer<GoogleDriveYedeklemeBase> self(this);
    try {
        const GoogleDriveYedekBilgi bilgi = yedekBilgi();
        if (!bilgi.isYedekMevcut())
            throw std::runtime_error("no backup file is known on the drive");
        auto api = _driveApi;
        auto indir = api->indir(*bilgi.id);
        const QByteArray bayt = co_await indir;
        if (!self)
            co_return std::nullopt;
        const QString yol = FileHelper::getGeciciKlasor(true) + dosyaAdi();
        QSaveFile dosya(yol);
        if (!dosya.open(QIODevice::WriteOnly) || dosya.write(bayt) != bayt.size() || !dosya.commit())
            throw std::runtime_error("the backup cannot be written to " + yol.toStdString());
        co_return yol;
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->yedekIndir");
        co_return std::nullopt;
    }
}

QCoro::Task<void> GoogleDriveYedeklemeBase::cikisYap()
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    try {
        auto a = depoSil(yetkiAnahtari());
        co_await a;
        auto b = depoSil(emailAnahtari());
        co_await b;
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->cikisYap");
    }
    if (!self)
        co_return;
    email.set(QString());
    yedekBilgi.set(GoogleDriveYedekBilgi{});
    _driveApi.reset();
    GoogleOturum::aktif().oturumKapat();
}
