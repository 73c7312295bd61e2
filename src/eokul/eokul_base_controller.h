#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "eokul/data/durum_type.h"
#include "eokul/data/giris_bilgileri.h"
#include "eokul/data/okul_type.h"
#include "eokul/eokul_istemci.h"
#include "eokul/web_parser.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace eokul {

// The base of every e-Okul screen controller: clients that carry the stored session, the
// signed-in test, the error page, the error state, sign-out, image download and the readers of
// the school header and menu selects.
class EokulBaseController : public ControllerBase {
    Q_OBJECT
public:
    explicit EokulBaseController(QObject* ebeveyn = nullptr);
    ~EokulBaseController() override;

    Gozlenebilir<DurumType> durum{DurumType::oturumKontrolEdiliyor};
    Gozlenebilir<bool> isYukleniyor{false};
    Gozlenebilir<QString> ilerleme;
    Gozlenebilir<QString> hataMesaji;
    GirisBilgileri girisBilgileri;

    // A new client; with isCookieEkle it sends the stored session and the cross-origin headers.
    QCoro::Task<std::unique_ptr<EokulIstemci>> getDio(bool isCookieEkle = true);

    // GET "/Main.aspx": true when the page marks a signed-in session; fills okulTypeListe. A
    // failed request reaches the caller as EokulHatasi.
    QCoro::Task<bool> isGirisYapilmis();
    // Adds the school kinds that the "/Main.aspx" page marks to okulTypeListe, each once (high
    // school first); false when it marks none.
    bool okulTurleriniEkle(const WebDokuman& anaSayfa);
    static bool isHataSayfasinda(const QString& sayfa);
    void setHata(const QString& kod);
    // As setHata, with the reason a failed request could not get through on a line of its own.
    void setHata(const QString& kod, const std::exception& neden);

    // Stores the first Set-Cookie value up to its first ";"; the empty text when there is none.
    QCoro::Task<void> cookieDiskeKaydet(std::optional<Basliklar> basliklar);
    // Stores "ASP.NET_SessionId=" + id; false, storing nothing, for an id that is not 1 to 128
    // ASCII letters and digits.
    QCoro::Task<bool> setEokulSessionId(QString id);
    // The value of a stored single pair; none for nothing stored, no "=" or several pairs.
    QCoro::Task<std::optional<QString>> getEokulSessionId();
    // Forgets the session locally (e-Okul is not told).
    QCoro::Task<void> oturumuKapat();

    // The bytes at an e-Okul address (relative ones resolve against the site's root), kept in
    // memory only; none for another site, a 2xx other than 200 or a failure.
    QCoro::Task<std::optional<QByteArray>> imageIndir(QString adres);

    std::optional<QString> getKurumAd(const WebDokuman& dokuman, std::optional<OkulType> tur) const;
    std::optional<QString> getOgretimYili(const WebDokuman& dokuman, std::optional<OkulType> tur) const;
    std::optional<SiraliHarita> getLiseTurleriListe(const WebDokuman& dokuman, std::optional<OkulType> tur) const;

    static QString hataMetni(const QString& kod);
    // The fixed text with its code, then, when the failure is a request that could not get
    // through, why: no connection, the certificate, plain HTTP, a refusal with its status.
    static QString hataMetni(const QString& kod, const std::exception& neden);
};

} // namespace eokul
