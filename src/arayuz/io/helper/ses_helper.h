#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Short sound cues of the application's assets, played through the runner's audio channel.
// Sounds are on while global setting 3 is 0. Cues may overlap; nobody waits for their end.
class SesHelper {
public:
    static inline const QString uyariSesi = QStringLiteral("assets/_standart/ses/uyari.mp3");
    static inline const QString olumluSesi = QStringLiteral("assets/_standart/ses/olumlu.mp3");
    static inline const QString silindiSesi = QStringLiteral("assets/_standart/ses/silindi.mp3");
    static inline const QString ekranAlintiSesi = QStringLiteral("assets/_standart/ses/ekran_alinti.mp3");
    static inline const QString mesajGonderSesi = QStringLiteral("assets/_standart/ses/mesaj_gonder.mp3");
    static inline const QString yuzenDugmeSesi = QStringLiteral("assets/_standart/ses/yuzen_dugme.mp3");
    static inline const QString bildirimGeldiSesi = QStringLiteral("assets/_standart/ses/bildirim_geldi.mp3");
    static inline const QString tamamlandiSesi = QStringLiteral("assets/_standart/ses/tamamlandi.mp3");
    static inline const QString kameraSesi = QStringLiteral("assets/ses/kamera.mp3");

    // Plays the asset when sesAcik is true or, without it, when sounds are on. A failure is only
    // printed to the debug output.
    static QCoro::Task<void> cal(QString varlik, std::optional<bool> sesAcik = std::nullopt);
    static void uyari();
    static void olumlu();
    static void silindi();
    static void ekranAlintisi();

    // The asset file to play: the path without "assets/"; a cue named ".mp3" is shipped as ".wav".
    // Nothing when the asset does not exist.
    static std::optional<QString> varlikDosyasi(const QString& varlik);
    static bool isSesAcik();
};
