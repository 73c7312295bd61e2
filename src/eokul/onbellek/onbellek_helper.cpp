/*
 * Stores the MEBBIS verification record as JSON text under one key and hands it back while it is
 * fresh. Saving gathers the page address, the site's cookies and the form fields into one
 * OnBellekData, which _kaydet writes; reading parses the text and checks its age. The text is
 * overwritten as a whole, so a new save or a clear replaces the former record. Cookies come from
 * the store that aktif() returns, which the whole process shares.
 */
#include "eokul/onbellek/onbellek_helper.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/json_alan.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "eokul/eokul_ayar.h"

#include <exception>

namespace eokul {

namespace {

const QString onbellekKonum = QStringLiteral("OnBellekHelper->_getir");

std::shared_ptr<WebCerezDeposu>& aktifDepo()
{
    static std::shared_ptr<WebCerezDeposu> depo;
    return depo;
}

} // namespace

QCoro::Task<QList<QNetworkCookie>> WebCerezDeposu::getCerezler(QUrl)
{
    co_return QList<QNetworkCookie>{};
}

// The reference does not keep the store alive: an installed store must stay installed until the
// reads started on it have ended.
WebCerezDeposu& WebCerezDeposu::aktif()
{
    static WebCerezDeposu bos;
    return aktifDepo() ? *aktifDepo() : bos;
}

void WebCerezDeposu::setAktif(std::shared_ptr<WebCerezDeposu> depo) { aktifDepo() = std::move(depo); }

QString OnBellekHelper::zamanMetni(const QDateTime& zaman)
{
    if (!zaman.isValid())
        return {};
    const bool utc = zaman.timeSpec() == Qt::UTC;
    return zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + (utc ? QStringLiteral("Z") : QString());
}

QCoro::Task<void> OnBellekHelper::onBellekKaydet(int eokulIslemType, std::vector<StateData> stateler, QString sayfaAdres)
{
    OnBellekData kayit;
    kayit.eokulIslemType = eokulIslemType;
    // An address holding both names counts as 1, since the redirect page is tested first.
    if (sayfaAdres.contains(QLatin1String("redirect.aspx")))
        kayit.durum = 1;
    else if (sayfaAdres.contains(QLatin1String("index.aspx")))
        kayit.durum = 2;
    auto oku = WebCerezDeposu::aktif().getCerezler(EokulAyar::adres(EokulAyar::Site::mebbisDogrulama, QStringLiteral("/")));
    const QList<QNetworkCookie> cerezler = co_await oku;
    for (const QNetworkCookie& c : cerezler) {
        CookieData d;
        d.domain = c.domain();
        d.expires = c.isSessionCookie() ? QString() : zamanMetni(c.expirationDate());
        d.httpOnly = c.isHttpOnly();
        d.name = QString::fromUtf8(c.name());
        d.path = c.path();
        d.secure = c.isSecure();
        d.value = QString::fromUtf8(c.value());
        kayit.cookieler.push_back(std::move(d));
    }
    kayit.zaman = ZamanHelper::getTimeStamp(ZamanHelper::simdi());
    kayit.stateler = std::move(stateler);
    // The result is not passed on: a failed write is logged in _kaydet and the caller is not told.
    auto kaydet = _kaydet(std::move(kayit));
    co_await kaydet;
}

QCoro::Task<bool> OnBellekHelper::_kaydet(OnBellekData kayit)
{
    try {
        const QString metin = QString::fromStdString(kayit.toJson().dump());
        auto yaz = OturumDeposu::inst().yazAnahtar(QLatin1String(anahtar), metin);
        if (!co_await yaz) {
            LogHelper::inst().ekle(QStringLiteral("the cache cannot be stored"), onbellekKonum);
            co_return false;
        }
        co_return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), onbellekKonum);
        co_return false;
    }
}

QCoro::Task<std::optional<OnBellekData>> OnBellekHelper::onBellekGetir()
{
    auto oku = OturumDeposu::inst().okuAnahtar(QLatin1String(anahtar));
    const QString metin = co_await oku;
    if (metin.isEmpty())
        co_return std::nullopt;
    try {
        OnBellekData kayit = OnBellekData::fromJson(json_alan::nesne(metin.toStdString()));
        // A record saved at second 1000 is returned up to 1599 and refused from 1600 on. A missing
        // time reads as 0 and is therefore stale.
        if (ZamanHelper::getTimeStamp(ZamanHelper::simdi()) < kayit.zaman + tazelikSaniye)
            co_return kayit;
        co_return std::nullopt;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), onbellekKonum);
        co_return std::nullopt;
    }
}

// Clearing writes a default record instead of removing the key; its zaman of 0 makes onBellekGetir
// return none.
QCoro::Task<void> OnBellekHelper::onBellekTemizle()
{
    auto kaydet = _kaydet(OnBellekData());
    co_await kaydet;
}

} // namespace eokul
