#pragma once

#include "eokul/sonuc/ogrenci_data.h"

#include <vector>

namespace eokul {

// What the user chose to take; an empty student list means every student.
class EokulAlinacakData {
public:
    EokulAlinacakData() = default;

    bool isViruTelefonlari = false;
    bool isResimler = false;
    bool isCinsiyet = false;
    bool isDersler = false;
    std::vector<OgrenciPtr> ogrenciler;
};

} // namespace eokul
