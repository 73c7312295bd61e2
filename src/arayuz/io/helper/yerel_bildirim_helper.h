#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// Notifications of the operating system and the permission to show them. Each channel keeps one
// id for the process (its index in the channel list + 3), so a new notification of a channel
// replaces the one before it. The desktop has no local-notification service: showing fails there.
class YerelBildirimHelper {
public:
    static inline const char* const kanal = "morvena/yerel_bildirim";
    static inline const QString izinSormaTercihi = QStringLiteral("yerel_bildirim_helper_izin_sorma");

    // Sets the accent colour, then checks the permission.
    static QCoro::Task<void> init();
    // Never fails; a failure is logged with the place "YerelBildirimHelper->_izinIslemleri".
    static QCoro::Task<void> izinKontrol(bool isReddedilmisDialogGoster = false);
    // Throws std::runtime_error when the platform cannot show it.
    static QCoro::Task<void> goster(QString baslik, QString kanalAdi, QString metin);

    static int kanalId(const QString& kanalAdi);
    static const QStringList& kanallar();
    static QColor renk();
    // As a new process (tests).
    static void sifirla();
};
