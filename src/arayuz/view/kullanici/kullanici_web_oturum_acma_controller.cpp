/*
 * Signs this computer in by a code that a phone grants. kodAl makes a code, shows its enciphered
 * form through kod and waits on KullaniciServis with the plain form; the answer's m decides
 * between an error, a sign-in and a question about opening the web address. A grant goes on to
 * oturumAcildi, which checks the record, stores it as the KullaniciData and then opens the welcome
 * screen. The screen follows kod, isKodGoster and isBusy, and as it may close during the wait,
 * kodAl tests a QPointer before touching them again.
 */
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/io/helper/internet_helper.h"

#include <QPointer>
#include <QUuid>

#include <nlohmann/json.hpp>

namespace {
const DilGenel& webOturumDil() { return DilGenel::inst(); }

// A grant that does not bring the sign-in record.
QString bicimDisiMetni()
{
    return ServisHatasi{ServisHatasi::Tur::bicimDisi, 0, {}}.nedenIle(webOturumDil().islemGerceklestirilemedi());
}
}

void KullaniciWebOturumAcmaController::onReady()
{
    QCoro::connect(yuklendi(), this, [] {});
}

QCoro::Task<void> KullaniciWebOturumAcmaController::yuklendi()
{
    // The first code stays under the cover and is never sent.
    auto t = _kodOlustur();
    co_await t;
}

QCoro::Task<QString> KullaniciWebOturumAcmaController::_kodOlustur()
{
    const QString yeni = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Only the enciphered text reaches the bound QR widget; the caller gets the plain code to
    // send.
    kod.set(Sifreleme::sifreleAES(yeni));
    co_return yeni;
}

QCoro::Task<void> KullaniciWebOturumAcmaController::kodAl()
{
    // The controller can be destroyed during a co_await; `ben` then reads null.
    QPointer<KullaniciWebOturumAcmaController> ben(this);
    auto acik = KullaniciServis::inst().girisAcikMi();
    if (!co_await acik || !ben)
        co_return;
    // While the code waits for a phone, the answer to it is what comes on screen first.
    ServisBildirim::KullaniciBekliyor bekliyor;
    isKodGoster.set(true);
    auto k = _kodOlustur();
    const QString duzKod = co_await k;
    ServisHatasi hata;
    auto bekleme = KullaniciServis::inst().webArayuzuQrKodAl(duzKod, {}, &hata);
    const std::optional<Cevap> cevap = co_await bekleme;
    // Without a controller there is nothing to show, yet a grant (m of 1) is still carried through
    // by the static method; other answers are dropped.
    if (!ben) {
        if (cevap && cevap->m == 1) {
            auto o = oturumAcildi(cevap->d ? QString::fromStdString(*cevap->d) : QString());
            co_await o;
        }
        co_return;
    }
    // The cover returns at once, so an answered code is no longer on show and the next tap makes a
    // new one.
    isBusy.set(true);
    isKodGoster.set(false);

    // No answer counts as 0 and shares the branch of 0 and 2. An m outside 0, 1, 2 and 18 matches
    // no branch and only clears isBusy.
    const int m = cevap ? int(cevap->m) : 0;
    if (!cevap || m == 0 || m == 2) {
        // The answer's own text comes first; the reason in `hata` is used when that text is
        // missing or empty.
        QString metin = cevap && cevap->d ? QString::fromStdString(*cevap->d) : QString();
        if (metin.isEmpty())
            metin = hata.nedenIle(webOturumDil().islemGerceklestirilemedi());
        ServisBildirim::hata(metin);
    } else if (m == 1) {
        const QString data = cevap->d ? QString::fromStdString(*cevap->d) : QString();
        // Not awaited, so isBusy goes false below while the sign-in may still be running.
        QCoro::connect(oturumAcildi(data), this, [] {});
    } else if (m == 18) {
        bool sayi = false;
        const QString metin = cevap->d ? QString::fromStdString(*cevap->d) : QStringLiteral("0");
        // A text of "3" gives 3 and leads to the question; "0", a missing text or one that is not
        // a number asks nothing.
        const qint64 adet = metin.trimmed().toLongLong(&sayi);
        const auto& adres = GenelAyar::inst().webAdresi;
        if (sayi && adet >= 1 && adres && !adres->isEmpty()) {
            Dialoglar::Secenek s;
            s.baslik = webOturumDil().uyari();
            s.mesaj = StringExtension::cumleninIlkHarfiniBuyut(
                webOturumDil().uygulamaWebArayuzuneGitmekIstermisiniz(GenelAyar::inst().uygulamaAdi));
            s.olumsuzYazi = webOturumDil().iptal();
            s.olumluYazi = webOturumDil().evet();
            auto d = Dialoglar::goster(s);
            const bool evet = co_await d;
            if (evet)
                InternetHelper::webSayfasiniAc(adres->contains(QLatin1String("://")) ? *adres
                                                                                     : QStringLiteral("https://") + *adres);
        }
    }
    if (ben)
        isBusy.set(false);
}

QCoro::Task<void> KullaniciWebOturumAcmaController::oturumAcildi(QString data)
{
    if (data.isEmpty()) {
        ServisBildirim::uyari(bicimDisiMetni());
        co_return;
    }
    nlohmann::ordered_json j;
    try {
        // A parse failure leaves j null, which then fails the is_object test below and gets the
        // same warning.
        j = nlohmann::ordered_json::parse(data.toStdString());
    } catch (const std::exception&) {
    }
    // Copies a field only when it is a string; otherwise the target keeps what it had.
    auto metin = [&j](const char* ad, QString& hedef) {
        if (j.contains(ad) && j[ad].is_string())
            hedef = QString::fromStdString(j[ad].get<std::string>());
    };
    // A reply that is not the sign-in record stores nothing.
    if (!j.is_object() || !j.contains("a") || !j["a"].is_number_integer() || !j.contains("b") || !j["b"].is_string()) {
        ServisBildirim::uyari(bicimDisiMetni());
        ServisBildirim::log(QStringLiteral("unreadable sign-in reply"), QStringLiteral("KullaniciWebOturumAcmaController->oturumAcildi"));
        co_return;
    }
    const int64_t id = j["a"].get<int64_t>();
    QString email;
    metin("d", email);
    // A wait may end after this computer was signed in some other way: another account's grant
    // changes nothing here.
    auto alinabilir = KullaniciServis::inst().hesapAlinabilirMi(id, email);
    if (!co_await alinabilir)
        co_return;
    // Starting from the stored record means that a "c", "d" or "e" missing from the reply keeps
    // its stored value.
    auto g = KullaniciServis::inst().getKullaniciData();
    KullaniciData k = co_await g;
    k.a = id;
    metin("b", k.b);
    metin("c", k.c);
    metin("d", k.d);
    metin("e", k.e);
    auto s = KullaniciServis::inst().setKullaniciData(k);
    const bool yazildi = co_await s;
    if (!yazildi)
        co_return;
    // Reached only once the record is stored; a failed write leaves the user on the current
    // screen.
    auto git = GenelAyar::inst().karsilamaEkraninaGit();
    co_await git;
}
