/*
 * Checks conversions between epoch seconds and QDateTime, durations of fixed length, and date and
 * time texts. The clock is a replaceable function, so a test that needs a known "now" holds a
 * guard object that installs one and removes it at the end of its scope. The text tests build
 * their input in local time instead of assuming a zone.
 */
#include "arayuz/core/zaman_helper.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The clock belongs to the whole process, so the destructor puts an empty function back. Without
// it a fixed time would leak into later tests.
struct SaatSabitle {
    explicit SaatSabitle(QDateTime an) { ZamanHelper::setSaat([an] { return an; }); }
    ~SaatSabitle() { ZamanHelper::setSaat({}); }
};
}

TEST(ZamanHelper, ZamanDamgasiKesirliSaniyeyiAtar)
{
    // 1.999 seconds must give 1, since milliseconds are dropped and not rounded.
    const QDateTime t(QDate(1970, 1, 1), QTime(0, 0, 1, 999), QTimeZone::utc());
    EXPECT_EQ(ZamanHelper::getTimeStamp(t), 1);
    const QDateTime sifir = ZamanHelper::getDateTime(0);
    EXPECT_EQ(sifir, QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(sifir.timeSpec(), Qt::UTC);
    EXPECT_EQ(ZamanHelper::getTimeStamp(sifir), 0);
}

TEST(ZamanHelper, SimdiEnjekteEdilenSaattenOkunur)
{
    SaatSabitle s(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
    EXPECT_EQ(ZamanHelper::getTimeStamp(), 1735787045);
    EXPECT_EQ(ZamanHelper::getDateTime().toSecsSinceEpoch(), 1735787045);
    EXPECT_EQ(ZamanHelper::getDateTime().timeSpec(), Qt::UTC);
}

TEST(ZamanHelper, AralikDisiDamgaHataVerir)
{
    // The last accepted stamp is 100,000,000 days of 86400 seconds; one second more throws.
    EXPECT_THROW(ZamanHelper::getDateTime(8640000000001LL), std::out_of_range);
    EXPECT_NO_THROW(ZamanHelper::getDateTime(8640000000000LL));
}

TEST(ZamanHelper, AyVeYilSabitUzunluktadir)
{
    // A month is 30 days (30 * 86400) and a year is 12 such months, so 360 days.
    EXPECT_EQ(ZamanHelper::getBirAy(), 2592000);
    EXPECT_EQ(ZamanHelper::getBirYil(), 31104000);
}

TEST(ZamanHelper, SuredenSaniye)
{
    struct Durum { int64_t miktar; int birim; int64_t beklenen; };
    // Units 1 to 6 are second, minute, hour, day, month and year: 3 of unit 5 is 3 * 2592000 =
    // 7776000. The unknown units 9 and 0 count as seconds, and a negative amount keeps its sign.
    const Durum durumlar[] = {
        {3, 1, 3}, {3, 2, 180}, {3, 3, 10800}, {3, 4, 259200},
        {3, 5, 7776000}, {3, 6, 93312000}, {3, 9, 3}, {3, 0, 3}, {-2, 2, -120},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ZamanHelper::getSaniyeFromSure(d.miktar, d.birim), d.beklenen) << d.miktar << " birim " << d.birim;
}

TEST(ZamanHelper, DosyaAdiDamgasiIkiHaneli)
{
    struct Durum { QDate gun; QTime saat; const char* beklenen; };
    const Durum durumlar[] = {
        {QDate(2025, 3, 5), QTime(9, 7), "05_03_2025_09_07"},
        {QDate(2025, 12, 31), QTime(23, 59), "31_12_2025_23_59"},
        {QDate(999, 1, 1), QTime(0, 0), "01_01_999_00_00"},
    };
    for (const auto& d : durumlar) {
        // The clock hands out UTC, so the expected text appears only if the helper converts back
        // to local time.
        SaatSabitle s(QDateTime(d.gun, d.saat, Qt::LocalTime).toUTC());
        EXPECT_EQ(ZamanHelper::getTarihAdlandirma().toStdString(), d.beklenen);
    }
}

TEST(ZamanHelper, SaatDakikaBasindakiSifirsiz)
{
    struct Durum { QTime saat; const char* beklenen; };
    const Durum durumlar[] = {{QTime(9, 5), "9:5"}, {QTime(23, 59), "23:59"}, {QTime(0, 0), "0:0"}, {QTime(10, 30), "10:30"}};
    for (const auto& d : durumlar) {
        const int64_t damga = QDateTime(QDate(2025, 6, 1), d.saat, Qt::LocalTime).toSecsSinceEpoch();
        EXPECT_EQ(ZamanHelper::getSaatDakika(damga).toStdString(), d.beklenen);
    }
}
