#pragma once

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

    // --- Texts and dialogs for people. Defined with the settings (library arayuz_ayar): they
    // format in the date locale of the app-wide settings object, write counts in the user's
    // digits and take their words from the general catalogue.

    // The local date, numeric ("yMd"); "5.3.2025" when the locale has no date data.
    static QString getTarihKisa(const QDateTime& tarih);
    static QString getTarihKisaFromTimeSpan(int64_t timestamp);
    // The local date and hour-minute ("jm", or "jms" with seconds); "05.03.2025 09.07(.02)" without data.
    static QString getTarihUzun(const QDateTime& tarih, bool isSaniyeGoster = false);
    static QString getTarihUzunFromTimeSpan(int64_t timestamp, bool isSaniyeGoster = false);
    // Weekday, day, month name and year ("yMMMMEEEEd") and hour-minute; as getTarihKisa without data.
    static QString getTarihGunAdli(const QDateTime& tarih);
    static QString getTarihGunAdliFromTimeSpan(int64_t timestamp);
    // A length of time in words: years, months, days, hours, minutes, seconds that are not 0.
    static QString getSureFull(int64_t saniye);
    // Picks a local date from 2021-01-01 to 2030-01-01 (and a time with isSaatSec); nothing when cancelled.
    static QCoro::Task<std::optional<int64_t>> tarihSecDialog(int64_t timestamp, bool isSaatSec = false);
    // Shows the dates in a dialog, latest first; the list is sorted in place.
    static QCoro::Task<void> islemTarihleriBilgiDialog(std::vector<int64_t>& zamanlar);

    // The clock every "now" above reads; tests replace it. An empty function restores the system clock.
    static void setSaat(Saat saat);
    static QDateTime simdi();

private:
    static Saat& saatRef();
};
