#pragma once

#include <QString>

// Plain decimal texts of numbers, in Latin digits, before any digit style is applied.
namespace SayiMetin {
// Exactly `basamak` decimals, the exact binary value rounded to nearest with ties away from zero:
// 2.5 -> "3", -2.5 -> "-3", 1.005 -> "1.00" (it is stored just below 1.005).
// Non-finite values give "NaN", "Infinity", "-Infinity".
QString sabit(double deger, int basamak);
// The shortest text that reads back to the same double, a whole value keeping ".0":
// 2.0 -> "2.0", 0.1 -> "0.1", 1e21 -> "1e+21".
QString kisa(double deger);
}
