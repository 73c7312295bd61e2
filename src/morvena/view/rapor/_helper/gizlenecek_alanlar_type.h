#pragma once

#include "arayuz/core/ad_deger.h"

#include <QString>

#include <vector>

// The fields of a student row that a report can mask.
namespace GizlenecekAlanlarType {
inline constexpr int adSoyad = 1;
inline constexpr int ogrenciNumara = 2;
// Name and surname, student number; none selected.
std::vector<AdDeger> liste();
inline const QString varsayilan = QStringLiteral("1,2");
}
