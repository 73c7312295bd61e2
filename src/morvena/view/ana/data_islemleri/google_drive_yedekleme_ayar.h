#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// The settings of the scheduled drive backup, stored as {"a","b","c","d","e"} under the preference
// "google_drive_ayar".
struct GoogleDriveYedeklemeAyar {
    int64_t a = 1;        // period: 0 manual, 1 daily, 2 weekly, 3 monthly
    bool b = true;        // a scheduled backup includes the paper images
    bool c = false;       // may run on a connection that is not Wi-Fi
    int64_t d = 0;        // last scheduled backup, UTC seconds; 0 never
    bool e = false;       // notify after a scheduled backup (true when a stored record lacks the key)

    QVariantMap getMap() const;
    QString getJson() const;
    // Nothing for an empty text; missing keys take their defaults; throws on another type or no object.
    static std::optional<GoogleDriveYedeklemeAyar> getFromJson(const QString& metin);

    // Period length in seconds: 1 day, 7 days, the month of ZamanHelper; 0 for anything else.
    static int64_t peryotSaniye(int64_t peryot);
    // Due when a connection exists (Wi-Fi, or any with c), the period is not manual and more than one
    // period has passed since d.
    bool isYedeklemeYapilmali(bool internetVar, bool wifi, int64_t simdiUtc) const;

    bool operator==(const GoogleDriveYedeklemeAyar&) const = default;
};
