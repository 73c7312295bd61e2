/*
 * Checks addresses and phone numbers, builds links for messages, calls and mail, and hands them to
 * the platform to open. The link builders and checks only work on text; the coroutines combine
 * them with settings, the platform channels and user notices. A single message or call first has
 * its number's length checked, then gets a dial code where one applies, and then goes through
 * linkAc(). Web pages and support mail first ask whether the address can be opened. A false result
 * has normally been explained to the user already, except by the Wi-Fi query and by a connection
 * query told to stay silent.
 */
#include "arayuz/io/helper/internet_helper.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/telefon_kod_servis.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/platform_kanal_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <exception>

using nlohmann::ordered_json;

#ifndef MORVENA_WHATSAPP_HOST
// A build may define another host. It must be a string literal, because whatsappLinki() passes it
// to QStringLiteral.
#define MORVENA_WHATSAPP_HOST "wa.me"
#endif

namespace {
// Encodes the text as UTF-8 and escapes everything but letters, digits and "-", ".", "_", "~", so
// user text cannot add parts to a link: "a b&c" becomes "a%20b%26c". The result is pure ASCII,
// which makes the Latin-1 conversion lossless.
QString adresKodla(const QString& metin)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(metin));
}
}

// Code and number are joined without a separator: "90" and "5551234567" give the path
// "905551234567". An empty code leaves just the number.
QString InternetHelper::whatsappLinki(const QString& kod, const QString& numara, const QString& mesaj)
{
    return QStringLiteral("https://") + QStringLiteral(MORVENA_WHATSAPP_HOST) + '/' + adresKodla(kod + numara) +
           QStringLiteral("?text=") + adresKodla(mesaj);
}

QString InternetHelper::smsLinki(const QString& numara, const QString& mesaj)
{
    return QStringLiteral("sms:/") + adresKodla(numara) + QStringLiteral("?body=") + adresKodla(mesaj);
}

QString InternetHelper::telefonLinki(const QString& numara)
{
    return QStringLiteral("tel:") + adresKodla(numara);
}

// Keys and values are encoded one by one before joining, so an "&" or "=" inside a value is not
// taken for a separator: body with "a&b" gives "body=a%26b".
QString InternetHelper::_encodeQueryParameters(const QList<QPair<QString, QString>>& parametreler)
{
    QStringList parcalar;
    for (const auto& [anahtar, deger] : parametreler)
        parcalar << adresKodla(anahtar) + '=' + adresKodla(deger);
    return parcalar.join('&');
}

bool InternetHelper::isEmailGecerli(const QString& metin)
{
    // "+-/" in the class is the range "+" to "/", which takes in "," "-" "." as well.
    static const QRegularExpression desen(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return desen.match(metin).hasMatch();
}

// The test is on length alone: for a length of 10, "5551234567" passes and "05551234567", with 11,
// does not. The separate test for emptiness matters when the length asked for is 0.
bool InternetHelper::isNumaraGecerli(const std::optional<QString>& numara, int uzunluk)
{
    return numara && !numara->isEmpty() && numara->size() == uzunluk;
}

bool InternetHelper::isWebAdresi(const QString& adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    return url.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https")) && !url.host().isEmpty();
}

// ---- through the platform ----

namespace {

// Falls back to 10 while the settings service is not there, so numbers can be checked before it
// exists.
int telefonUzunlugu()
{
    GenelAyar& g = GenelAyar::inst();
    return g.hasAyarServis() ? g.ayarServis().telefonUzunluk() : 10;
}

// Only a JSON true in a successful reply counts; the text "true", a number or an object does not.
bool evet(const KanalCevap& cevap)
{
    const ordered_json veri = cevap.json();
    return cevap.basarili && veri.is_boolean() && veri.get<bool>();
}

// The address is taken by value so that it lives in the coroutine across the wait. The mode is a
// bare pointer, so it must outlive the call; the callers here pass string literals.
QCoro::Task<KanalCevap> adresAc(QString adres, const char* mod)
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::url, "ac", {{"adres", adres.toStdString()}, {"mod", mod}});
    co_return co_await gorev;
}

// Returns the whole reply and not a bool, so webSayfasiniAc can tell a failed query from a plain
// "no".
QCoro::Task<KanalCevap> acilabilirMi(QString adres)
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::url, "acilabilir", {{"adres", adres.toStdString()}});
    co_return co_await gorev;
}

// True only when the opener answers that it opened the address.
QCoro::Task<bool> acildi(QString adres, const char* mod)
{
    auto gorev = adresAc(adres, mod);
    const KanalCevap cevap = co_await gorev;
    co_return evet(cevap);
}

// Names the same length that the one-argument isNumaraGecerli() checks against, so notice and
// check agree.
void uzunlukUyarisi()
{
    const DilGenel& dil = DilGenel::inst();
    ServisBildirim::uyari(dil.itemAdetKarakterdenOlusmalidir(dil.telefon(), telefonUzunlugu()));
}

// Hands a message link to the opener: the opener's own answer is the result.
QCoro::Task<bool> linkAc(QString link)
{
    auto gorev = adresAc(link, "harici");
    const KanalCevap cevap = co_await gorev;
    // A failed call and an answer of "not opened" are reported differently: the first with the
    // channel's error, the second with a general warning. Callers can pass the result on without
    // adding a notice.
    if (!cevap.basarili) {
        PlatformKanalHelper::hataBildir(cevap, QStringLiteral("InternetHelper->linkAc"));
        co_return false;
    }
    if (!evet(cevap)) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return false;
    }
    co_return true;
}

// The dial code, empty when none is known; nothing after a failure, which is reported here.
QCoro::Task<std::optional<QString>> kodAl()
{
    try {
        auto gorev = TelefonKodServis::getKod();
        const std::optional<QString> kod = co_await gorev;
        // An unknown code becomes empty text, which keeps the empty optional free to mean failure.
        // Callers therefore stop on the optional and go on with an empty code.
        co_return kod.value_or(QString());
    } catch (const std::exception& e) {
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

}

QString InternetHelper::destekEpostasi() { return DagitimAyar::deger(dagitim::destekEposta); }

bool InternetHelper::isKurulumdaVar(const QString& adres)
{
    if (adres.trimmed().isEmpty())
        return false;
    const QUrl url(adres.trimmed());
    const QString sema = url.scheme().toLower();
    return !(sema == QLatin1String("http") || sema == QLatin1String("https")) || !url.host().isEmpty();
}

// Uses the length from the settings, or the fallback when there are none.
bool InternetHelper::isNumaraGecerli(const std::optional<QString>& numara)
{
    return isNumaraGecerli(numara, telefonUzunlugu());
}

// Tries the "harici" mode first and "varsayilan" second, and returns at the first success. An
// address that is present but not http or https skips both attempts and ends at the notice with
// the address in it.
QCoro::Task<bool> InternetHelper::webSayfasiniAc(QString adres)
{
    // An address the deployment did not give (empty, or a path on an empty host) opens nothing.
    if (!isKurulumdaVar(adres)) {
        ServisBildirim::uyari(DilGenel::inst().buKurulumdaKullanilamiyor());
        co_return false;
    }
    if (isWebAdresi(adres)) {
        auto sorgu = acilabilirMi(adres);
        const KanalCevap acilabilir = co_await sorgu;
        // Three cases: "yes" tries both modes, a failed query says nothing about the address and
        // so goes straight to the default mode, and a clear "no" tries neither.
        if (!acilabilir.basarili || evet(acilabilir)) {
            if (acilabilir.basarili) {
                auto harici = acildi(adres, "harici");
                if (const bool tamam = co_await harici; tamam)
                    co_return true;
            }
            // Also where an error on the way lands.
            auto varsayilan = acildi(adres, "varsayilan");
            if (const bool tamam = co_await varsayilan; tamam)
                co_return true;
        }
    }
    // No browser took it: say so, with the address to open by hand.
    const DilGenel& dil = DilGenel::inst();
    ServisBildirim::uyari(StringExtension::cumleEkle(dil.islemGerceklestirilemedi(), dil.bilgisayardaTarayiciAcin()) +
                          QLatin1Char('\n') + adres);
    co_return false;
}

// Values are put in as they are, one to a line, so an empty one leaves a blank line. The text ends
// with a prompt and an empty line where the user starts to write.
QString InternetHelper::yardimEmailGovdesi()
{
    const CihazData& cihaz = CihazData::inst();
    const QStringList satirlar = {
        QStringLiteral("--------------------"),
        QStringLiteral("App : ") + GenelAyar::inst().uygulamaAdi,
        QStringLiteral("Version : ") + cihaz.surum,
        cihaz.cihazBilgi,
        cihaz.cihazDetay,
        cihaz.cihazUid,
        cihaz.dil,
        cihaz.sistemDil,
        QString(),
        QStringLiteral("--------------------"),
        DilGenel::inst().mesajYazin() + QStringLiteral(" : "),
        QString(),
    };
    return satirlar.join('\n');
}

// The support address is checked first, since without it the link would have no recipient. The
// body is encoded into the link, so its line breaks and colons arrive as text.
QCoro::Task<bool> InternetHelper::yardimEmailGonder()
{
    if (destekEpostasi().isEmpty()) {
        ServisBildirim::uyari(DilGenel::inst().buKurulumdaKullanilamiyor());
        co_return false;
    }
    const QString link = QStringLiteral("mailto:") + destekEpostasi() + '?' +
                         _encodeQueryParameters({{QStringLiteral("body"), yardimEmailGovdesi()}});
    auto sorgu = acilabilirMi(link);
    const KanalCevap acilabilir = co_await sorgu;
    // Stricter than webSayfasiniAc: a failed query counts as "no" here, and no opening is
    // attempted.
    if (evet(acilabilir)) {
        auto ac = acildi(link, "varsayilan");
        if (const bool tamam = co_await ac; tamam)
            co_return true;
    }
    ServisBildirim::uyari(DilGenel::inst().basarisiz());
    co_return false;
}

// Only {"tur": "yok"} or {"cevrimici": false} in a successful reply gives false. A failed call, a
// reply that is not an object and an empty object all give true. The flag controls just the
// notice, not the result.
QCoro::Task<bool> InternetHelper::internetVar(bool isUyariGoster)
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::baglanti, "durum");
    const KanalCevap cevap = co_await gorev;
    const ordered_json veri = cevap.json();
    // An unknown state counts as a connection; only a reported "none" does not.
    const bool yok = cevap.basarili && veri.is_object() &&
                     (veri.value("tur", std::string()) == "yok" || !veri.value("cevrimici", true));
    if (!yok)
        co_return true;
    // The warning notification brings the warning sound with it.
    if (isUyariGoster)
        ServisBildirim::uyari(DilGenel::inst().internetBaglantisiYok());
    co_return false;
}

// Leans the other way from internetVar: a failed call or an unknown state gives false, so Wi-Fi is
// never assumed.
QCoro::Task<bool> InternetHelper::isWifiInternetVar()
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::baglanti, "durum");
    const KanalCevap cevap = co_await gorev;
    const ordered_json veri = cevap.json();
    co_return cevap.basarili && veri.is_object() && veri.value("tur", std::string()) == "wifi";
}

// The length is checked before the dial code is fetched, so a wrong number costs no lookup, and
// *numara is safe to read afterwards because the check rejects a missing one.
QCoro::Task<bool> InternetHelper::whatsappGondermeEkrani(QString mesaj, std::optional<QString> numara)
{
    if (!isNumaraGecerli(numara)) {
        uzunlukUyarisi();
        co_return false;
    }
    auto k = kodAl();
    const std::optional<QString> kod = co_await k;
    // kodAl() has already shown the error, so a second notice would repeat it.
    if (!kod)
        co_return false;
    // The dial code always goes in front here, whatever setting 30 says.
    auto ac = linkAc(whatsappLinki(*kod, *numara, mesaj));
    co_return co_await ac;
}

// Like whatsappGondermeEkrani, except that the dial code depends on a setting.
QCoro::Task<bool> InternetHelper::smsGondermeEkrani(QString mesaj, std::optional<QString> numara)
{
    if (!isNumaraGecerli(numara)) {
        uzunlukUyarisi();
        co_return false;
    }
    QString alici = *numara;
    GenelAyar& g = GenelAyar::inst();
    // Without a settings service the dial code is added, as if the setting were on. The test order
    // matters: ayarServis() is reached only when the service exists.
    if (!g.hasAyarServis() || g.ayarServis().isSmslereUlkeKodunuEkleAktif()) {
        auto k = kodAl();
        const std::optional<QString> kod = co_await k;
        if (!kod)
            co_return false;
        alici = *kod + alici;
    }
    auto ac = linkAc(smsLinki(alici, mesaj));
    co_return co_await ac;
}

// Dials the number as given; no dial code is fetched or added.
QCoro::Task<bool> InternetHelper::telefonAramasi(std::optional<QString> numara)
{
    if (!isNumaraGecerli(numara)) {
        uzunlukUyarisi();
        co_return false;
    }
    auto ac = linkAc(telefonLinki(*numara));
    co_return co_await ac;
}

// True means that the platform took the request. What the reply says about the sharing itself is
// not looked at, unlike in FileHelper::paylasMetin.
QCoro::Task<bool> InternetHelper::mesajPaylas(QString metin)
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::paylas, "paylas", {{"metin", metin.toStdString()}});
    const KanalCevap cevap = co_await gorev;
    if (!cevap.basarili) {
        PlatformKanalHelper::hataBildir(cevap, QStringLiteral("InternetHelper->mesajPaylas"));
        co_return false;
    }
    co_return true;
}

// Sends all recipients in one request and not as links. Only an empty list is refused; the single
// numbers are not checked for length as in smsGondermeEkrani. As in mesajPaylas, true means that
// the call succeeded.
QCoro::Task<bool> InternetHelper::smsTopluGondermeEkrani(QStringList numaralar)
{
    const DilGenel& dil = DilGenel::inst();
    if (numaralar.isEmpty()) {
        ServisBildirim::uyari(dil.itemSecmediniz(dil.telefon()));
        co_return false;
    }
    QStringList alicilar = numaralar;
    GenelAyar& g = GenelAyar::inst();
    // The same rule as for a single message. The code is fetched once, before the loop, and put in
    // front of each number; if fetching fails, nothing is sent.
    if (!g.hasAyarServis() || g.ayarServis().isSmslereUlkeKodunuEkleAktif()) {
        auto k = kodAl();
        const std::optional<QString> kod = co_await k;
        if (!kod)
            co_return false;
        for (QString& n : alicilar)
            n.prepend(*kod);
    }
    // Recipients travel as one text separated by semicolons: with code "90", the numbers "555" and
    // "556" become "90555;90556". The message goes out empty.
    auto gorev = PlatformKanal::cagir(KanalAdlari::paylas, "topluSms",
                                      {{"alicilar", alicilar.join(';').toStdString()}, {"mesaj", ""}, {"dogrudan", false}});
    const KanalCevap cevap = co_await gorev;
    if (!cevap.basarili) {
        PlatformKanalHelper::hataBildir(cevap, QStringLiteral("InternetHelper->smsTopluGondermeEkrani"));
        co_return false;
    }
    co_return true;
}
