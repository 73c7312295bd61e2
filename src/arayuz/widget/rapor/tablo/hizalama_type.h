#pragma once

#include <QString>

// Alignment of one table column.
enum class HizalamaType { sol, orta, sag };

// "HizalamaType.sol" and so on.
QString hizalamaTypeYazi(HizalamaType h);
