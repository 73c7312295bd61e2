#pragma once

#include <QString>

// The navigator's names of the screens the main screen, its side menu and the settings screen
// open. Each feature registers its own screen under its name; a name nobody registered opens
// nothing.
namespace AnaRotalari {
inline const QString ana = QStringLiteral("AnaEkran");
inline const QString ayarlar = QStringLiteral("AyarlarEkran");
inline const QString dataIslemleri = QStringLiteral("DataIslemleriEkran");
inline const QString kurulum = QStringLiteral("KurulumEkran");
inline const QString kullanim = QStringLiteral("KullanimEkran");

// The six tiles.
inline const QString optikFormListe = QStringLiteral("OptikFormListeEkran");
inline const QString ogrenciListe = QStringLiteral("OgrenciListeEkran");
inline const QString sinavListe = QStringLiteral("SinavListeEkran");
inline const QString cevap = QStringLiteral("CevapEkran");
inline const QString kagitListe = QStringLiteral("KagitListeEkran");
inline const QString raporListe = QStringLiteral("RaporListeEkran");

// The side menu's pages.
inline const QString okulListe = QStringLiteral("OkulListeEkran");
inline const QString dersListe = QStringLiteral("DersListeEkran");
inline const QString desenListe = QStringLiteral("DesenListeEkran");
inline const QString sinavGrupListe = QStringLiteral("SinavGrupListeEkran");
inline const QString kazanimListe = QStringLiteral("KazanimListeEkran");
inline const QString kazanimGrupListe = QStringLiteral("KazanimGrupListeEkran");
inline const QString mesajSablonListe = QStringLiteral("MesajSablonListeEkran");
inline const QString smsApiListe = QStringLiteral("SmsApiListeEkran");

// Closes the open overlays (notifications, dialogs, sheets, the side menu), pops the top screen
// only when it is not the main screen, then opens `rota` without an argument. False when no
// screen is registered under that name.
bool ekranAc(const QString& rota);

// Registers the main screen and the settings screen.
void kaydet();
}
