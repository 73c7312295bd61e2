/*
 * Holds a school's students unique by number and its courses unique by name, level and branch.
 */
#include "eokul/sonuc/okul_data.h"

#include <algorithm>

namespace eokul {

void OkulData::ekleOgrenci(OgrenciPtr ogrenci) { ogrenciEkleVeyaDegistir(ogrenciler, std::move(ogrenci)); }

OgrenciPtr OkulData::getOgrenciDataFromNumara(int numara) const { return ogrenciBul(ogrenciler, numara); }

void OkulData::ekleDers(DersPtr ders)
{
    if (!ders)
        return;
    // eski keeps the old course alive through the erase. Adding the very object already listed
    // just moves it to the end.
    if (DersPtr eski = getDersData(ders->ad, ders->sinif, ders->sube))
        dersler.erase(std::find(dersler.begin(), dersler.end(), eski));
    dersler.push_back(std::move(ders));
}

DersPtr OkulData::getDersData(const QString& ad, int sinif, const QString& sube) const
{
    // Entries are used without a null check, so dersler must hold no null pointer; ekleDers
    // refuses them.
    for (const DersPtr& d : dersler)
        if (d->sinif == sinif && d->sube == sube && d->ad == ad)
            return d;
    return nullptr;
}

DersPtr OkulData::getDersDataYoksaEkle(const QString& ad, int sinif, const QString& sube)
{
    if (DersPtr d = getDersData(ad, sinif, sube))
        return d;
    dersler.push_back(std::make_shared<DersData>(ad, sinif, sube));
    return dersler.back();
}

} // namespace eokul
