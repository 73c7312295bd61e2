/*
 * Keeps one backup file on the drive, using a sign-in held in OturumDeposu. init restores or
 * creates that sign-in and, when it succeeds, leaves a tested client in _driveApi, which lookup,
 * upload and download need. Lookup and upload record the file in yedekBilgi, whose id and size the
 * later operations use. Each drive call goes through yetkiyle, which may renew the authorisation
 * and swap the client. The instance can be destroyed or signed out during a co_await, so results
 * reach its members only after a QPointer check.
 */
#include "arayuz/view/yardim/yedekleme/google_drive_yedekleme_base.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"
#include "arayuz/view/yardim/yedekleme/google_jeton_sunucusu.h"
#include "arayuz/view/yardim/yedekleme/google_oturum.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace {

// The encrypted key-value storage, with the account layer's fallback where no keyring runs.
QCoro::Task<QString> depoOku(QString anahtar)
{
    auto is = OturumDeposu::inst().okuAnahtar(std::move(anahtar));
    co_return co_await is;
}

// Turns the store's false answer into an exception, so a sign-in that was not saved ends the
// caller's sequence instead of passing unnoticed.
QCoro::Task<void> depoYaz(QString anahtar, QString deger)
{
    auto is = OturumDeposu::inst().yazAnahtar(std::move(anahtar), std::move(deger));
    if (!co_await is)
        throw std::runtime_error("the sign-in cannot be stored");
}

QCoro::Task<void> depoSil(QString anahtar)
{
    auto is = OturumDeposu::inst().silAnahtar(std::move(anahtar));
    co_await is;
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

// yetki is the whole header value, "Bearer " included, in the form the storage holds. The host
// setting is read anew for each client.
std::shared_ptr<GoogleDriveApi> GoogleDriveYedeklemeBase::yeniApi(const QString& yetki) const
{
    return std::make_shared<GoogleDriveApi>(
        GoogleDriveApi::sunucu(),
        GoogleAuthClient({{QByteArrayLiteral("Authorization"), yetki.toUtf8()}, {QByteArrayLiteral("X-Goog-AuthUser"), "0"}}));
}

// An empty _driveApi means not signed in; a client renewed by an operation that outlived cikisYap
// is dropped here rather than signing the user in again.
void GoogleDriveYedeklemeBase::apiyiAl(const std::shared_ptr<GoogleDriveApi>& api)
{
    if (_driveApi && api && api != _driveApi)
        _driveApi = api;
}

QCoro::Task<QString> GoogleDriveYedeklemeBase::yetkiYenile(std::string neden)
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    // Taken before the first co_await: if the count is 0 here and cikisYap runs during the
    // exchange, it is 1 at the check below and nothing gets stored. The key names are copied now
    // as well, since the instance may be gone while the calls are pending.
    const int cikis = _cikisSayisi;
    const QString yetkiAdi = yetkiAnahtari();
    const QString yenilemeAdi = yenilemeAnahtari();
    auto oku = depoOku(yenilemeAdi);
    const QString yenileme = co_await oku;
    if (yenileme.isEmpty())
        throw std::runtime_error(neden + "; no refresh token is stored");
    GoogleJeton jeton;
    try {
        auto takas = GoogleJetonSunucusu::yenile(yenileme);
        jeton = co_await takas;
    } catch (const JetonHatasi& e) {
        throw std::runtime_error(neden + "; " + e.what());
    }
    if (!self || cikis != _cikisSayisi)
        throw std::runtime_error("signed out while the authorisation was renewed");
    const QString yetki = QStringLiteral("Bearer ") + jeton.erisim;
    auto yaz = depoYaz(yetkiAdi, yetki);
    co_await yaz;
    // The host may hand out a new refresh token; the old one is then no longer good.
    if (!jeton.yenileme.isEmpty()) {
        auto yazYenileme = depoYaz(yenilemeAdi, jeton.yenileme);
        co_await yazYenileme;
    }
    co_return yetki;
}

template <class T, class F>
QCoro::Task<T> GoogleDriveYedeklemeBase::yetkiyle(std::shared_ptr<GoogleDriveApi>& api, F islem)
{
    // islem can run twice, so it must not use up what it captures. api is the caller's own
    // variable and has to outlive the task; after a renewal it holds the new client, which the
    // caller can then keep. A second refusal is thrown to the caller.
    QPointer<GoogleDriveYedeklemeBase> self(this);
    std::string red;
    try {
        auto ilk = islem(*api);
        co_return co_await ilk;
    } catch (const DriveHatasi& e) {
        if (!e.isYetkiReddi())
            throw;
        // co_await is not allowed in a catch handler, so only the text is kept here and the
        // renewal follows after the block. Other failures are rethrown unchanged above, which lets
        // yedekle see a 404.
        red = e.what();
    }
    if (!self)
        throw DriveHatasi(red, 401);
    auto yenile = yetkiYenile(std::move(red));
    const QString yetki = co_await yenile;
    if (!self)
        throw std::runtime_error("the drive backup was closed");
    api = yeniApi(yetki);
    auto ikinci = islem(*api);
    co_return co_await ikinci;
}

QCoro::Task<void> GoogleDriveYedeklemeBase::setDrive()
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    auto yetkiOku = depoOku(yetkiAnahtari());
    const QString yetki = co_await yetkiOku;
    auto emailOku = depoOku(emailAnahtari());
    const QString kayitliEmail = co_await emailOku;
    if (!self)
        co_return;
    // Set before the authorisation is tested, so the address shows even when the drive then
    // refuses.
    email.set(kayitliEmail);
    if (yetki.isEmpty())
        co_return;
    // The stored authorisation is tested with a listing; an expired one is renewed once, and a
    // refusal after that leaves the instance signed out.
    std::shared_ptr<GoogleDriveApi> api = yeniApi(yetki);
    const QString ad = dosyaAdi();
    auto dene = yetkiyle<std::optional<std::vector<DriveDosya>>>(api, [&ad](GoogleDriveApi& a) { return a.listele(ad, {}); });
    // Only the absence of an exception counts; an empty listing proves the authorisation just as
    // well.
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
            // A refresh token left from an earlier sign-in may belong to another account.
            if (hesap->yenilemeJetonu.isEmpty()) {
                auto r = depoSil(yenilemeAnahtari());
                co_await r;
            } else {
                auto r = depoYaz(yenilemeAnahtari(), hesap->yenilemeJetonu);
                co_await r;
            }
            if (self) {
                // setDrive reads back what was just stored and tests it, so a new sign-in takes
                // the same path as a restored one.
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
        // The copy keeps the client alive through the awaits even if cikisYap resets the member,
        // and gives yetkiyle a variable to replace.
        auto api = _driveApi;
        const QString ad = dosyaAdi();
        const QString alanlar = QStringLiteral("files(id,name,createdTime,modifiedTime,size)");
        auto liste = yetkiyle<std::optional<std::vector<DriveDosya>>>(
            api, [&](GoogleDriveApi& a) { return a.listele(ad, alanlar); });
        std::optional<std::vector<DriveDosya>> dosyalar = co_await liste;
        if (!self || !dosyalar)
            co_return false;
        apiyiAl(api);
        if (dosyalar->empty()) {
            // The backup was deleted on the drive: it no longer shows, and the next upload creates one.
            yedekBilgi.set(GoogleDriveYedekBilgi{});
            yedekBilgi.yenile();
            co_return true;
        }
        // Oldest first, files without a time before all others; of equal times the later listed wins.
        std::stable_sort(dosyalar->begin(), dosyalar->end(), [](const DriveDosya& a, const DriveDosya& b) {
            // With A at 100, B without a time and C at 100, the order becomes B, A, C and back()
            // is C. Two files without a time compare as equal, as a strict ordering requires.
            if (!a.degismeUtc || !b.degismeUtc)
                return !a.degismeUtc && b.degismeUtc;
            return *a.degismeUtc < *b.degismeUtc;
        });
        const DriveDosya& son = dosyalar->back();
        GoogleDriveYedekBilgi bilgi;
        bool sayi = false;
        // The drive gives the size as text: "1048576" sets bayt to 1048576, while a missing or
        // non-numeric size leaves it empty and yedekIndir then asks for no exact length.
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
        const QString ad = dosyaAdi();
        const GoogleDriveYedekBilgi onceki = yedekBilgi();
        QString id;
        bool olustur = !onceki.isYedekMevcut();
        if (!olustur) {
            const QString eskiId = *onceki.id;
            try {
                auto g = yetkiyle<QString>(api, [&](GoogleDriveApi& a) { return a.guncelle(eskiId, ad, arsivYolu); });
                id = co_await g;
            } catch (const DriveHatasi& e) {
                // Deleted on the drive since it was looked up: the backup goes to a new file.
                if (!e.isBulunamadi())
                    throw;
                // The create call cannot be awaited in the handler, so a flag carries the decision
                // out. A known id answered with 404 thus leads to a PATCH first and then a POST,
                // the latter through the client a renewal may already have replaced.
                olustur = true;
            }
        }
        if (olustur) {
            auto o = yetkiyle<QString>(api, [&](GoogleDriveApi& a) { return a.olustur(ad, arsivYolu); });
            id = co_await o;
        }
        // Without an id the upload counts as failed and the previous record stays, as a later
        // replace or download would have nothing to address.
        if (!self || id.isEmpty())
            co_return false;
        apiyiAl(api);
        GoogleDriveYedekBilgi bilgi = yedekBilgi();
        bilgi.id = id;
        // Size and time come from this machine, not from the drive: the archive's own length,
        // which a later download must match, and the current time for nullopt.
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
        const QString id = *bilgi.id;
        // Streamed to the disk, and no longer than the listing said.
        const QString yol = FileHelper::getGeciciKlasor(true) + dosyaAdi();
        // -1 stands for an unknown size, so only the upper limit set in GoogleDriveApi::indir
        // applies; a known 1048576 must be met exactly.
        const qint64 boyut = bilgi.bayt.value_or(-1);
        auto indir = yetkiyle<void>(api, [&](GoogleDriveApi& a) { return a.indir(id, yol, boyut); });
        co_await indir;
        if (!self)
            co_return std::nullopt;
        apiyiAl(api);
        co_return yol;
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->yedekIndir");
        co_return std::nullopt;
    }
}

QCoro::Task<void> GoogleDriveYedeklemeBase::cikisYap()
{
    QPointer<GoogleDriveYedeklemeBase> self(this);
    // Raised before the first co_await, so a renewal already under way sees the sign-out when its
    // token answer arrives.
    ++_cikisSayisi;
    QString yenileme;
    try {
        // The refresh token is read before the entries are deleted, because iptalEt needs it
        // afterwards.
        auto oku = depoOku(yenilemeAnahtari());
        yenileme = co_await oku;
        auto a = depoSil(yetkiAnahtari());
        co_await a;
        auto b = depoSil(emailAnahtari());
        co_await b;
        auto c = depoSil(yenilemeAnahtari());
        co_await c;
    } catch (const std::exception& e) {
        logla(e, "GoogleDriveBase->cikisYap");
    }
    // Revoking the refresh token ends the whole grant, also on the drive's side.
    GoogleJetonSunucusu::iptalEt(yenileme);
    if (!self)
        co_return;
    email.set(QString());
    yedekBilgi.set(GoogleDriveYedekBilgi{});
    _driveApi.reset();
    GoogleOturum::aktif().oturumKapat();
}
