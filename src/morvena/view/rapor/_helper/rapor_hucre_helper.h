#pragma once

#include "arayuz/widget/rapor/base/rapor_base.h"

#include <QString>

#include <optional>

// The number-cell and masking rules of the exam reports, read from the report's settings:
// -18 decimal places, -14 negatives to 0, -16 data type, -17 percent sign, -23 and -24 masking.
namespace RaporHucreHelper {
// Not a number -> 0; rounded to `basamak` decimals (the report's decimal places when none), halves
// away from zero; negative -> 0 when the report says so. Used for table cells and chart values alike.
// A figure written with other decimals than the report's is rounded at those decimals only, never
// twice.
double deger(const RaporBase& rapor, double sayi, std::optional<int> basamak = std::nullopt);
// As `deger` without the negative rule: for values whose sign is their meaning.
double yuvarlak(const RaporBase& rapor, double sayi, std::optional<int> basamak = std::nullopt);
// A cell of a student row: `deger` at `basamak` decimals (the report's decimal places when none),
// in the user's digits, with the percent sign in percent mode when it is shown.
QString hucre(const RaporBase& rapor, double sayi, std::optional<int> basamak = std::nullopt);
// A summary average: rounded, negative -> 0 by the setting, written with the decimal places.
QString ozet(const RaporBase& rapor, double sayi);
// A summary percentage: as `ozet`, with the percent sign when it is shown.
QString ozetYuzde(const RaporBase& rapor, double sayi);
// The text masked at the report's level when `alan` (a GizlenecekAlanlarType id) is among the
// fields to mask; unchanged otherwise.
QString gizle(const RaporBase& rapor, const QString& metin, int alan);
}
