#pragma once

#include <QString>

// The navigator's names of the account screens, and their registration.
namespace KullaniciRotalari {
inline const QString webOturumAcma = QStringLiteral("KullaniciWebOturumAcmaEkran");
inline const QString giris = QStringLiteral("KullaniciGirisEkran");
inline const QString cihazBagla = QStringLiteral("KullaniciCihazBaglaEkran");
inline const QString webArayuzuAcildi = QStringLiteral("KullaniciWebArayuzuAcildiEkran");
inline const QString ayar = QStringLiteral("KullaniciAyarEkran");
inline const QString hesapOlustur = QStringLiteral("KullaniciHesapOlusturEkran");
inline const QString sifremiUnuttum = QStringLiteral("KullaniciSifremiUnuttumEkran");
inline const QString sifreGuncelle = QStringLiteral("KullaniciSifreGuncelleEkran");
inline const QString guncelle = QStringLiteral("KullaniciGuncelleEkran");

// Registers every account screen with the global navigator.
void kaydet();
// Closes the open notifications and the top account screen, then opens `ad` in its place, so
// the account forms never stack on each other.
void yerineAc(const QString& ad);
}
