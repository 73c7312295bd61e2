#pragma once

#include <QString>

// The values that belong to one deployment of the program and that the program never guesses:
// the hosts of the services it talks to, the maker's pages, store ids, support address and video
// links. They come from one deployment file, read once at start: a JSON object whose members are
// texts, by key (the keys below). Some keys are also bound to an environment variable, which wins
// over the file when it is set. A key that neither gives is empty, and whatever needs it is not
// offered: nothing is sent to, or opened at, an address the deployment did not give.
class DagitimAyar {
public:
    // <program folder>/data/dagitim.json
    static QString dosyaYolu();
    // Takes the values of the file at yol in place of those read before. A missing file gives no
    // values and true; a file that is not a JSON object of texts gives no values, false and why.
    static bool oku(const QString& yol, QString* hata = nullptr);
    // The key's value: a value set by setDeger, else its environment variable when set, else the
    // file's value, else "".
    static QString deger(const QString& anahtar);
    static bool isVar(const QString& anahtar) { return !deger(anahtar).trimmed().isEmpty(); }
    // A value that wins over the environment and the file (tests, and the settings' own setters).
    static void setDeger(const QString& anahtar, const QString& deger);
    // No file values and no set values: only the environment is left.
    static void sifirla();
    // The environment variable bound to the key, or "".
    static QString ortamDegiskeni(const QString& anahtar);
};

// The keys of the deployment file.
namespace dagitim {
// host[:port] of the maker's service (MORVENA_SERVIS_HOST), of its web interface
// (MORVENA_WEB_ADRES) and of the product's web site (MORVENA_SITE_HOST, the service host when
// empty); a PEM certificate trusted besides the system's (MORVENA_SERVIS_SERTIFIKA).
inline const QString servisHost = QStringLiteral("servis.host");
inline const QString webArayuzu = QStringLiteral("servis.web");
inline const QString siteHost = QStringLiteral("servis.site");
inline const QString sertifika = QStringLiteral("servis.sertifika");
// The endpoint and the web site of each SMS provider (MORVENA_GUVEN_SMS_ADRES,
// MORVENA_VATAN_SMS_ADRES, MORVENA_GUVEN_SMS_SITE, MORVENA_VATAN_SMS_SITE), and the page of the
// Güven SMS help video.
inline const QString guvenSmsAdres = QStringLiteral("sms.guven.adres");
inline const QString vatanSmsAdres = QStringLiteral("sms.vatan.adres");
inline const QString guvenSmsSite = QStringLiteral("sms.guven.site");
inline const QString vatanSmsSite = QStringLiteral("sms.vatan.site");
inline const QString guvenSmsYardimVideosu = QStringLiteral("sms.guven.yardimVideosu");
// The sibling online-exam app's web join host (MORVENA_QUILORA_HOST).
inline const QString quiloraHost = QStringLiteral("quilora.host");
// The application constants: the Android package id, the iOS store id ("name/id123"), the help
// site, the video list, the product's web site and the support e-mail address.
inline const QString androidPaketi = QStringLiteral("uygulama.androidPaketi");
inline const QString iosMagazaId = QStringLiteral("uygulama.iosMagazaId");
inline const QString yardimSitesi = QStringLiteral("uygulama.yardimSitesi");
inline const QString videoListesi = QStringLiteral("uygulama.videoListesi");
inline const QString urunSitesi = QStringLiteral("uygulama.urunSitesi");
inline const QString destekEposta = QStringLiteral("uygulama.destekEposta");
// The quick-form help video.
inline const QString hizliFormVideosu = QStringLiteral("optikForm.hizliFormVideosu");
// The basic usage video in Turkish and in every other language.
inline const QString temelVideoTr = QStringLiteral("kullanim.temelVideo.tr");
inline const QString temelVideoDiger = QStringLiteral("kullanim.temelVideo.diger");
// A usage-guide step's video: "kullanim." + language code (tr, es, ar, fr, pt, id, en) + "." +
// the step (formuDisariAktar, sinavOlustur, cevapAnahtariGir, kagitlariOku, raporlariGoruntule,
// eokuldanOgrenciEkle, exceldenOgrenciEkle, gelismisFormIleOgrenciEkle, menuelOgrenciEkle).
inline QString kullanimVideosu(const QString& dil, const QString& adim)
{
    return QStringLiteral("kullanim.") + dil + QLatin1Char('.') + adim;
}
// Another application's store ids by its identity: "digerUygulama.3.android" (package id) and
// "digerUygulama.3.ios" (store id).
inline QString digerUygulamaAndroid(int kimlik)
{
    return QStringLiteral("digerUygulama.%1.android").arg(kimlik);
}
inline QString digerUygulamaIos(int kimlik)
{
    return QStringLiteral("digerUygulama.%1.ios").arg(kimlik);
}
// The sibling online-exam app's identity among them.
inline constexpr int quiloraUygulamasi = 3;
// The maker's page on a network of the follow-us sheet ("takip.youtube"; MORVENA_TAKIP_YOUTUBE).
inline QString takipSayfasi(const QString& ag)
{
    return QStringLiteral("takip.") + ag.toLower();
}
} // namespace dagitim
