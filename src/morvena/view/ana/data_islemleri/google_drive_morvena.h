#pragma once

#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_ayar.h"

#include "arayuz/view/yardim/yedekleme/google_drive_yedekleme_base.h"

// The application's drive backup: the file "MorvenaYedek.myd" and the scheduled-backup settings.
class GoogleDriveMorvena : public GoogleDriveYedeklemeBase {
    Q_OBJECT
public:
    static constexpr const char* ayarAnahtari = "google_drive_ayar";

    explicit GoogleDriveMorvena(QObject* ebeveyn = nullptr);

    // The stored record, or the defaults when nothing (or nothing readable) is stored.
    static GoogleDriveYedeklemeAyar getAyar();
    static bool setAyar(const GoogleDriveYedeklemeAyar& ayar);
};
