/*
 * Gives the e-Okul screens their shared steps: obtaining a client, testing the sign-in, storing
 * and clearing the session, and reading school data out of parsed pages. getDio reads the session
 * text anew for each client that carries it, so a stored change reaches the next client and not
 * one already made. Failures go two ways: setHata puts them into the observable state, while the
 * photo download and the page readers log exceptions and answer with no value. Methods that touch
 * members after a co_await first check that the controller still exists.
 */
#include "eokul/eokul_base_controller.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "eokul/data/kurum_sabitleri.h"
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"

#include "arayuz/io/servis/rest_api_base.h"

#include <QStringList>
#include <QPointer>

#include <exception>

namespace eokul {

namespace {

QString yer(const char* yontem) { return QStringLiteral("EokulBaseController->") + QLatin1String(yontem); }

const Basliklar erisimBasliklari = {
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Allow-Headers", "*"},
    {"Access-Control-Allow-Methods", "*"},
    {"Access-Control-Allow-Origin", "*"},
};

} // namespace

EokulBaseController::EokulBaseController(QObject* ebeveyn) : ControllerBase(ebeveyn) {}

EokulBaseController::~EokulBaseController() = default;

QString EokulBaseController::hataMetni(const QString& kod)
{
    return QStringLiteral("Hata oluştu. Lütfen daha sonra tekrar deneyiniz. Hata Kodu : ") + kod;
}

QString EokulBaseController::hataMetni(const QString& kod, const std::exception& neden)
{
    QString metin = hataMetni(kod);
    // A status failure has tur yok but a nonzero durum, so a 503 goes on to get its reason line. A
    // cancelled request has yok and 0 and keeps the coded text alone, as does an exception that is
    // no EokulHatasi.
    const auto* istek = dynamic_cast<const EokulHatasi*>(&neden);
    // A request refused here, before anything was sent, has no cause of the site's.
    if (!istek || (istek->tur() == HttpHata::yok && istek->durum() == 0))
        return metin;
    const ServisHatasi h = ServisHatasi::aktarimdan(istek->tur(), istek->durum());
    if (h)
        metin += QLatin1Char('\n') + h.metin();
    return metin;
}

QCoro::Task<std::unique_ptr<EokulIstemci>> EokulBaseController::getDio(bool isCookieEkle)
{
    // No session at all differs from an empty one: with nullopt the client may also reach the
    // MEBBIS sites, while a stored text, even an empty one, binds it to the e-Okul addresses.
    if (!isCookieEkle)
        co_return std::make_unique<EokulIstemci>(std::nullopt);
    auto oku = EokulOturum::oku();
    QString oturum = co_await oku;
    co_return std::make_unique<EokulIstemci>(std::move(oturum), erisimBasliklari);
}

QCoro::Task<bool> EokulBaseController::isGirisYapilmis()
{
    // The screen may be closed while the request runs; the guard keeps the code below from
    // touching members of a deleted controller.
    QPointer<EokulBaseController> ben(this);
    auto dioIs = getDio();
    std::unique_ptr<EokulIstemci> dio = co_await dioIs;
    auto is = dio->get(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/Main.aspx")));
    const EokulYanit y = co_await is;
    if (!ben)
        co_return false;
    // The client throws for statuses outside 200-299, so this catches the other successful ones,
    // such as 204, which do not bring the expected page.
    if (y.durum != 200) {
        setHata(QStringLiteral("GIRIS 1002"));
        co_return false;
    }
    const QString metin = y.metin();
    // The error page can arrive with status 200, so the text has to be checked before the page is
    // searched for menu marks.
    if (isHataSayfasinda(metin))
        co_return false;
    co_return okulTurleriniEkle(*WebParser::getDocument(metin));
}

bool EokulBaseController::okulTurleriniEkle(const WebDokuman& anaSayfa)
{
    const bool lise = !anaSayfa.getElementById(QStringLiteral("mdlOOK")).isNull();
    const bool ilkOgretim = !anaSayfa.getElementById(QStringLiteral("mdlIOO")).isNull();
    if (lise && !girisBilgileri.okulTypeListe.contains(OkulType::lise))
        girisBilgileri.okulTypeListe.append(OkulType::lise);
    if (ilkOgretim && !girisBilgileri.okulTypeListe.contains(OkulType::ilkOgretim))
        girisBilgileri.okulTypeListe.append(OkulType::ilkOgretim);
    // The answer depends on the page alone: a kind that was already in the list still counts, so a
    // repeated check of a signed-in session stays true.
    return lise || ilkOgretim;
}

bool EokulBaseController::isHataSayfasinda(const QString& sayfa)
{
    return sayfa.contains(QLatin1String("images/hata.jpg")) || sayfa.contains(QStringLiteral("Hata Kaynağı")) ||
           sayfa.contains(QStringLiteral("Hata Açıklaması"));
}

void EokulBaseController::setHata(const QString& kod)
{
    // The message is set before the state, so whoever reacts to the state hata already finds the
    // new text.
    hataMesaji.set(hataMetni(kod));
    durum.set(DurumType::hata);
}

void EokulBaseController::setHata(const QString& kod, const std::exception& neden)
{
    hataMesaji.set(hataMetni(kod, neden));
    durum.set(DurumType::hata);
}

QCoro::Task<void> EokulBaseController::cookieDiskeKaydet(std::optional<Basliklar> basliklar)
{
    QString metin;
    if (basliklar) {
        for (const auto& [ad, deger] : *basliklar) {
            if (ad.compare("set-cookie", Qt::CaseInsensitive) != 0)
                continue;
            // Attributes are cut off: "ASP.NET_SessionId=abc; path=/" is kept as
            // "ASP.NET_SessionId=abc". A value without ";" is taken whole.
            const qsizetype nokta = deger.indexOf(';');
            metin = QString::fromLatin1(nokta < 0 ? deger : deger.left(nokta));
            break;
        }
    }
    // A value that could break the Cookie header is dropped whole: EokulOturum stores "" for it.
    auto yaz = EokulOturum::yaz(metin);
    // This runs even when no Set-Cookie was found; the empty text then replaces the session stored
    // before.
    co_await yaz;
}

QCoro::Task<bool> EokulBaseController::setEokulSessionId(QString id)
{
    // Checked before the write, because yaz would turn unprintable text into the empty text and so
    // wipe the stored session.
    if (!EokulOturum::isSessionIdGecerli(id))
        co_return false;
    auto yaz = EokulOturum::yaz(QStringLiteral("ASP.NET_SessionId=") + id);
    co_return co_await yaz;
}

QCoro::Task<std::optional<QString>> EokulBaseController::getEokulSessionId()
{
    auto oku = EokulOturum::oku();
    const QString metin = co_await oku;
    // "ASP.NET_SessionId=abc" splits into two parts and gives "abc". The empty text gives one part
    // and "a=1,b=2" gives three, so both end as none.
    const QStringList parcalar = metin.split(u'=');
    if (parcalar.size() != 2)
        co_return std::nullopt;
    co_return parcalar[1];
}

QCoro::Task<void> EokulBaseController::oturumuKapat()
{
    QPointer<EokulBaseController> ben(this);
    auto yaz = EokulOturum::yaz(QString());
    co_await yaz;
    // The controller may have gone during the write; the session is cleared and the notice shown
    // all the same, and only the state change is skipped.
    if (ben)
        durum.set(DurumType::girisYapilmadi);
    Bildirim::bilgi(QStringLiteral("Oturum kapatıldı"));
}

QCoro::Task<std::optional<QByteArray>> EokulBaseController::imageIndir(QString adres)
{
    // A relative address such as "foto.aspx" lands under the site's root, while an absolute one
    // keeps its own host and must pass the test below.
    const QUrl hedef = EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/")).resolved(QUrl(adres));
    auto dioIs = getDio();
    std::unique_ptr<EokulIstemci> dio = co_await dioIs;
    // The client would refuse such an address by throwing; testing first gives a plain none, and
    // the log line leaves the address out.
    if (!dio->isIzinli(hedef)) {
        LogHelper::inst().ekle(QStringLiteral("photo address outside the e-Okul site, or not https"), yer("imageIndir"));
        co_return std::nullopt;
    }
    try {
        auto is = dio->get(hedef);
        EokulYanit y = co_await is;
        // The reply is already complete in y, so closing the client here does not touch the bytes
        // returned below.
        dio->kapat();
        if (y.durum != 200)
            co_return std::nullopt;
        co_return std::move(y.govde);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer("imageIndir"));
    }
    dio->kapat();
    co_return std::nullopt;
}

std::optional<QString> EokulBaseController::getKurumAd(const WebDokuman& dokuman, std::optional<OkulType> tur) const
{
    try {
        const KurumSabitleri& s = KurumSabitleri::getSabit(tur);
        WebEleman e = dokuman.getElementById(s.kurumIlIlceOkul);
        // Not every set of constants has a student header, hence the optional; it is tried only
        // when the school header is not on the page.
        if (e.isNull() && s.ogrenciIlIlceOkul)
            e = dokuman.getElementById(*s.ogrenciIlIlceOkul);
        if (e.isNull())
            return std::nullopt;
        // The name is the third part between slashes, up to its first "(": "A/B/C(1)" gives "C".
        // Fewer than two slashes, or no "(" in the third part, gives none.
        const QStringList parcalar = e.metin().split(u'/');
        if (parcalar.size() < 3)
            return std::nullopt;
        const QStringList parcalar2 = parcalar[2].split(u'(');
        if (parcalar2.size() < 2)
            return std::nullopt;
        return parcalar2[0];
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer("getKurumAd"));
        return std::nullopt;
    }
}

std::optional<QString> EokulBaseController::getOgretimYili(const WebDokuman& dokuman, std::optional<OkulType> tur) const
{
    try {
        const WebEleman e = dokuman.getElementById(KurumSabitleri::getSabit(tur).kurumOgretimYili);
        if (e.isNull())
            return std::nullopt;
        return WebParser::getSelectValue(e);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer("getOgretimYili"));
        return std::nullopt;
    }
}

std::optional<SiraliHarita> EokulBaseController::getLiseTurleriListe(const WebDokuman& dokuman,
                                                                      std::optional<OkulType> tur) const
{
    try {
        // The primary constant is empty, so a primary school never has kinds.
        const WebEleman e = dokuman.getElementById(KurumSabitleri::getSabit(tur).kurumOkulTur);
        if (e.isNull())
            return std::nullopt;
        return WebParser::getSelectValueTextListe(e);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer("getLiseTurleriListe"));
        return std::nullopt;
    }
}

} // namespace eokul
