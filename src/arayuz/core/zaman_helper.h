#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Time stamps are whole seconds since 1970-01-01 00:00 UTC; lengths of time are seconds.
// A month is fixed at 30 days and a year at 12 such months.
class ZamanHelper {
public:
    using Saat = std::function<QDateTime()>;

    // Duration units of getSaniyeFromSure.
    enum SureBirim { saniye = 1, dakika = 2, saat = 3, gun = 4, ay = 5, yil = 6 };

    // UTC date-time of the given second, or of now. Throws std::out_of_range beyond the date-time range.
    static QDateTime getDateTime(std::optional<int64_t> timestamp = std::nullopt);
    // Seconds of the given date-time (the remainder dropped), or of now.
    static int64_t getTimeStamp(std::optional<QDateTime> time = std::nullopt);
    static int64_t getBirAy() { return 2592000; }
    static int64_t getBirYil() { return getBirAy() * 12; }
    static int64_t getSaniyeFromSure(int64_t miktar, int birim);
    // Local now as dd_MM_yyyy_HH_mm, for file names.
    static QString getTarihAdlandirma();
    // Local hour and minute without leading zeros ("9:5").
    static QString getSaatDakika(int64_t timestamp);

    // The clock every "now" above reads; tests replace it. An empty function restores the system clock.
    static void setSaat(Saat saat);
    static QDateTime simdi();

private:
    static Saat& saatRef();
};
