#pragma once

#include <QString>

// The fixed Turkish texts of the SMS provider module and its account screens: these screens
// exist only in the Turkish interface and take no text from the catalogues for these.
namespace smsgonderici::metin {

inline const QString guvenSms = QStringLiteral("Güven Sms");
inline const QString vatanSms = QStringLiteral("Vatan Sms");
inline const QString firmaSec = QStringLiteral("Sms Firması Seç");

// The account list.
inline const QString hesapItem = QStringLiteral("Toplu Sms Hesap");
inline const QString hesaplarBaslik = QStringLiteral("Toplu Sms Hesaplar");

// The account editors.
inline const QString guvenHesapItem = QStringLiteral("Güven Sms Hesap");
inline const QString vatanHesapItem = QStringLiteral("Vatan Sms Hesap");
inline const QString guvenWebSayfasi = QStringLiteral("Güven Sms Web Sayfası");
inline const QString vatanWebSayfasi = QStringLiteral("Vatan Sms Web Sayfası");
inline const QString aciklama = QStringLiteral("Açıklama");
inline const QString gondericiAd = QStringLiteral("Gönderici Ad");
inline const QString kullaniciAd = QStringLiteral("Kullanıcı Ad");
inline const QString kullaniciSifre = QStringLiteral("Kullanıcı Şifre");
inline const QString kullaniciNo = QStringLiteral("Kullanıcı No");
inline const QString topluSms = QStringLiteral("Toplu Sms");
inline const QString bilgilendirme =
    QStringLiteral("Cihazın telefon hattı ile toplu sms gönderimi yapılamaz. Sms gönderimini kısıtlayan cihazın "
                   "işletim sistemidir\n\n\nBTK tarafından yetkilendirilen haberleşme firmaları toplu sms gönderme "
                   "hizmeti sunmaktadır. Bu firmalardan birisi ile hizmet sözleşmesi yapıp sms satın alabilir ve "
                   "size verdikleri kullanıcı bilgileri ile uygulama içinden toplu sms gönderimi yapabilirsiniz\n");
// A field holding a character that the provider's request cannot carry.
inline const QString gecersizKarakter = QStringLiteral("Bu alanda &, +, %, <, > ve kontrol karakterleri kullanılamaz");

// Failures of a send, shown to the user and written to the log.
inline const QString hesapYok = QStringLiteral("Sms hesabının bilgileri yüklenmedi");
inline const QString hesapGecersiz =
    QStringLiteral("Sms hesabının bilgilerinde kullanılamayan bir karakter var (&, +, %, <, > ya da kontrol karakteri)");
inline const QString telefonGecersiz = QStringLiteral("Telefon numaraları yalnızca rakam ve boşluk içerebilir");
inline const QString adresGecersiz = QStringLiteral("Sms firmasının adresi https değil");
// The deployment gives no endpoint for the provider: its accounts cannot send here.
inline const QString kurulumdaYok = QStringLiteral("Bu sms firması bu kurulumda kullanılamıyor");
inline const QString cevapOkunamadi = QStringLiteral("Sms firmasının cevabı okunamadı");
inline const QString ulasilamadi = QStringLiteral("Sms firmasının sunucusuna ulaşılamıyor");
inline const QString sertifikaGuvenilmiyor = QStringLiteral("Sms firmasının sunucu sertifikasına güvenilmiyor");
inline const QString duzHttp = QStringLiteral("Sms firmasının sunucusu https değil, şifresiz http konuşuyor");
inline const QString baglantiKapandi = QStringLiteral("Sms firmasının sunucusu bağlantıyı cevap vermeden kapattı");
inline const QString zamanAsimi = QStringLiteral("Sms firması zamanında cevap vermedi");
inline const QString cevapCokBuyuk = QStringLiteral("Sms firmasının cevabı izin verilenden büyük");
// Followed by the HTTP status code.
inline const QString durumHatasi = QStringLiteral("Sms firması isteği kabul etmedi, durum kodu ");

}
