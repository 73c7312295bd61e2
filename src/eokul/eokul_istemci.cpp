/*
 * Sends requests to the configured sites and turns each outcome into either an EokulYanit or an
 * exception. The public methods only prepare body and headers; gonder does the rest in a loop, one
 * round per address, with the closed state and the address checked again in every round. A
 * redirect starts the next round, and a final reply or a throw ends the loop. The cancel key ties
 * running requests to the client's life, so closing or deleting the client ends them.
 */
#include "eokul/eokul_istemci.h"

#include "arayuz/io/servis/http_istemci.h"
#include "eokul/eokul_ayar.h"

#include <QRegularExpression>

namespace eokul {

namespace {

constexpr int enFazlaYonlendirme = 10;

bool isYonlendirme(int durum) { return durum == 301 || durum == 302 || durum == 303 || durum == 307 || durum == 308; }

} // namespace

QString EokulYanit::metin() const
{
    if (!icerikTipi.contains(QLatin1String("charset="), Qt::CaseInsensitive))
        return QString::fromUtf8(govde);
    // The decoder of HttpYanit is reused through a temporary that carries only the body and the
    // content type.
    HttpYanit y;
    y.govde = govde;
    y.icerikTipi = icerikTipi;
    return y.metin();
}

QList<QByteArray> EokulYanit::baslik(const QByteArray& ad) const
{
    QList<QByteArray> degerler;
    for (const auto& [a, d] : basliklar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0)
            degerler.append(d);
    return degerler;
}

EokulIstemci::EokulIstemci(std::optional<QString> oturum, Basliklar varsayilanBasliklar, QObject* ebeveyn)
    : QObject(ebeveyn), _oturum(std::move(oturum)), _varsayilan(std::move(varsayilanBasliklar)),
      _iptalAnahtari(std::make_unique<QObject>())
{
}

EokulIstemci::~EokulIstemci() = default;

void EokulIstemci::kapat()
{
    // The flag is set before the key is deleted, so code that runs during the abort already sees a
    // closed client. gonder tests the flag before it uses the key, so the null key is never handed
    // out. A second call changes nothing.
    _kapali = true;
    _iptalAnahtari.reset();
}

bool EokulIstemci::isIzinli(const QUrl& adres) const
{
    if (EokulAyar::isEokul(adres))
        return true;
    // The presence of the optional decides, not its text: a client made with an empty session is
    // still barred from the MEBBIS sites.
    if (_oturum)
        return false;
    return EokulAyar::isSite(adres, EokulAyar::Site::mebbis) || EokulAyar::isSite(adres, EokulAyar::Site::mebbisDogrulama);
}

QCoro::Task<EokulYanit> EokulIstemci::get(QUrl adres, Basliklar ekBasliklar)
{
    auto t = gonder("GET", std::move(adres), {}, std::move(ekBasliklar));
    co_return co_await t;
}

QCoro::Task<EokulYanit> EokulIstemci::post(QUrl adres, QByteArray govde, Basliklar ekBasliklar)
{
    auto t = gonder("POST", std::move(adres), std::move(govde), std::move(ekBasliklar));
    co_return co_await t;
}

QCoro::Task<EokulYanit> EokulIstemci::postForm(QUrl adres, QList<QPair<QString, QString>> alanlar, Basliklar ekBasliklar)
{
    ekBasliklar.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    auto t = gonder("POST", std::move(adres), HttpIstemci::formKodla(alanlar), std::move(ekBasliklar));
    co_return co_await t;
}

QCoro::Task<EokulYanit> EokulIstemci::postJson(QUrl adres, QByteArray json, Basliklar ekBasliklar)
{
    ekBasliklar.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    auto t = gonder("POST", std::move(adres), std::move(json), std::move(ekBasliklar));
    co_return co_await t;
}

// The arguments are taken by value because the coroutine uses them after it suspends, when a
// caller's temporaries may be gone.
QCoro::Task<EokulYanit> EokulIstemci::gonder(QByteArray metot, QUrl adres, QByteArray govde, Basliklar ekBasliklar)
{
    QPointer<EokulIstemci> ben(this);
    for (int adim = 0;; ++adim) {
        if (_kapali)
            throw EokulHatasi(QStringLiteral("the client is closed"));
        if (!isIzinli(adres))
            throw EokulHatasi(QStringLiteral("address outside the e-Okul sites, or not https"));
        // Built anew in each round; adding to the list of the round before would repeat the Cookie
        // header after a redirect.
        Basliklar basliklar = _varsayilan;
        basliklar.append(ekBasliklar);
        // Only the e-Okul addresses ever see the session, and only a text that is a safe header.
        if (_oturum && !_oturum->isEmpty() && EokulAyar::isEokul(adres)) {
            // One character outside 0x20 to 0x7e, such as a line break, drops the whole header;
            // the request then goes out without a session.
            bool guvenli = true;
            for (const QChar c : *_oturum)
                guvenli = guvenli && c.unicode() >= 0x20 && c.unicode() <= 0x7e;
            if (guvenli)
                basliklar.append({"Cookie", _oturum->toLatin1()});
        }
        HttpIstemci::Secenekler secenek;
        secenek.ortakCerezler = false;
        secenek.enBuyukGovde = EokulAyar::enBuyukGovde();
        secenek.sahip = _iptalAnahtari.get();
        auto is = HttpIstemci::inst().gonder(metot, adres, basliklar, govde, EokulAyar::zamanAsimiMs(), secenek);
        HttpYanit y = co_await is;
        // ben is tested first, because the client may have been deleted during the wait. From here
        // to the end of the round no further wait occurs, so members can be used freely.
        if (!ben || y.iptal)
            throw EokulHatasi(QStringLiteral("cancelled"));
        if (y.zamanAsimi)
            throw EokulHatasi(QStringLiteral("no reply within %1 ms").arg(EokulAyar::zamanAsimiMs()), 0,
                              HttpHata::zamanAsimi);
        // A type of its own lets callers catch an oversized body apart from other failures. The
        // specific causes come before the bare status 0 below, so they keep their own message.
        if (y.cokBuyuk)
            throw EokulBuyukGovdeHatasi(QStringLiteral("reply body over %1 bytes").arg(EokulAyar::enBuyukGovde()), 0,
                                        HttpHata::cokBuyuk);
        if (y.hataTuru == HttpHata::sertifika)
            throw EokulHatasi(QStringLiteral("the site's certificate is not trusted"), 0, HttpHata::sertifika);
        if (y.hataTuru == HttpHata::duzHttp)
            throw EokulHatasi(QStringLiteral("the site speaks plain HTTP, not HTTPS"), 0, HttpHata::duzHttp);
        if (y.durum == 0) {
            // The network layer names the address in its text; a photo address holds an identity number.
            static const QRegularExpression adresler(QStringLiteral("\\b[a-z]+://\\S+"), QRegularExpression::CaseInsensitiveOption);
            throw EokulHatasi(QStringLiteral("no reply: %1").arg(y.hata.replace(adresler, QStringLiteral("<address>"))), 0,
                              y.hataTuru);
        }
        if (!_duzYanit && metot == "GET" && isYonlendirme(y.durum)) {
            const QList<QByteArray> yer = y.baslik("location");
            // A relative Location is resolved against the address just asked. Without the header
            // the target stays invalid and is refused below.
            const QUrl hedef = yer.isEmpty() ? QUrl() : adres.resolved(QUrl(QString::fromUtf8(yer.first())));
            // Rounds 0 to 9 may follow a redirect, so one call sends at most 11 requests; an
            // eleventh redirect throws with its status.
            if (adim < enFazlaYonlendirme && hedef.isValid() && EokulAyar::isEokul(hedef)) {
                adres = hedef;
                continue;
            }
            throw EokulHatasi(QStringLiteral("redirect not followed (status %1)").arg(y.durum), y.durum);
        }
        // A POST answered with 302 is not followed and fails here with durum 302. In plain mode
        // the same reply is returned, as is a 404, while a 500 throws.
        if (_duzYanit ? y.durum >= 500 : !y.isBasarili())
            throw EokulHatasi(QStringLiteral("status %1").arg(y.durum), y.durum);
        EokulYanit sonuc;
        sonuc.durum = y.durum;
        sonuc.govde = std::move(y.govde);
        sonuc.icerikTipi = y.icerikTipi;
        sonuc.basliklar = y.basliklar;
        sonuc.adres = adres;
        co_return sonuc;
    }
}

} // namespace eokul
