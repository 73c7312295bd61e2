#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What is known of the backup file on the drive: its last change as a long local date with
// seconds, its size as text ("12 MB") and the drive file id.
struct GoogleDriveYedekBilgi {
    std::optional<QString> tarih;
    std::optional<QString> boyut;
    std::optional<QString> id;
    // The size in bytes as given, which a download must match; none when unknown.
    std::optional<int64_t> bayt;

    bool isYedekMevcut() const { return id && !id->isEmpty(); }
    // UTC seconds; none counts as now.
    void setTarih(std::optional<int64_t> utcSaniye);
    // Bytes; none counts as 0 in the text.
    void setBoyut(std::optional<int64_t> bayt);

    bool operator==(const GoogleDriveYedekBilgi&) const = default;
};
