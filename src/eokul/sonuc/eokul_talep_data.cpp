/*
 * Builds the import request; the list is copied, but its pointers still share the students.
 */
#include "eokul/sonuc/eokul_talep_data.h"

namespace eokul {

EokulTalepData EokulTalepData::getEokulTalepData(const std::vector<OgrenciPtr>& ogrenciler)
{
    EokulTalepData t;
    t.ogrenciler = ogrenciler;
    t.isViruTelefonlari = true;
    t.isResimler = true;
    return t;
}

} // namespace eokul
