/*
 * Keeps lists of students unique by school number, searching from the front; courses and schools
 * share these two functions.
 */
#include "eokul/sonuc/ders_data.h"

#include <algorithm>

namespace eokul {

OgrenciPtr ogrenciBul(const std::vector<OgrenciPtr>& liste, int numara)
{
    // Null entries are skipped, and a student without a number matches nothing, not even 0.
    for (const OgrenciPtr& o : liste)
        if (o && o->numara == numara)
            return o;
    return nullptr;
}

void ogrenciEkleVeyaDegistir(std::vector<OgrenciPtr>& liste, OgrenciPtr ogrenci)
{
    if (!ogrenci || !ogrenci->numara)
        return;
    const int numara = *ogrenci->numara;
    // Replacing moves the student to the end: adding a new 7 to 5, 7, 9 gives 5, 9, 7.
    auto it = std::find_if(liste.begin(), liste.end(), [numara](const OgrenciPtr& o) { return o && o->numara == numara; });
    if (it != liste.end())
        liste.erase(it);
    liste.push_back(std::move(ogrenci));
}

void DersData::ekle(OgrenciPtr ogrenci) { ogrenciEkleVeyaDegistir(ogrenciler, std::move(ogrenci)); }

OgrenciPtr DersData::getOgrenciDataFromNumara(int numara) const { return ogrenciBul(ogrenciler, numara); }

} // namespace eokul
