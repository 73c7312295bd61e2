#pragma once

#include "eokul/sonuc/ogrenci_data.h"

#include <vector>

namespace eokul {

// What an import may offer: extra kinds of data and the students the application holds.
class EokulTalepData {
public:
    EokulTalepData() = default;

    bool isViruTelefonlari = false;
    bool isResimler = false;
    bool isCinsiyet = false;
    bool isDersler = false;
    std::vector<OgrenciPtr> ogrenciler;

    // The request of this application: the given students (the same objects), offering the
    // parents' phones and the photos only.
    static EokulTalepData getEokulTalepData(const std::vector<OgrenciPtr>& ogrenciler);
};

} // namespace eokul
