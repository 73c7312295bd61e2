#pragma once

// Names of the platform channels the runner's plugins answer, in registration order.
namespace KanalAdlari {
inline constexpr const char* ses = "morvena/ses";                   // audio playback
inline constexpr const char* baglanti = "morvena/baglanti";         // network connectivity state
inline constexpr const char* diskler = "morvena/diskler";           // list of disks
inline constexpr const char* dosyaSecici = "morvena/dosya_secici";  // open and save dialogs
inline constexpr const char* firebaseCore = "morvena/firebase_core"; // inert on the desktop
inline constexpr const char* guvenliDepo = "morvena/guvenli_depo";  // encrypted key-value storage
inline constexpr const char* konusma = "morvena/konusma";           // text-to-speech
inline constexpr const char* izinler = "morvena/izinler";           // permission queries
inline constexpr const char* yazdirma = "morvena/yazdirma";         // printing
inline constexpr const char* paylas = "morvena/paylas";             // share
inline constexpr const char* url = "morvena/url";                   // opening web addresses
inline constexpr const char* acilanDosyalar = "morvena/acilan_dosyalar"; // files the program was opened with
}
