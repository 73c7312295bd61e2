/*
 * Builds the choice list on each call, pairing DilGenel's labels with ids 1 and 2.
 */
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"

#include "arayuz/ayar/dil/dil_genel.h"

std::vector<AdDeger> GizlenecekAlanlarType::liste()
{
    const DilGenel& dil = DilGenel::inst();
    return {AdDeger(dil.adSoyad(), adSoyad), AdDeger(dil.ogrenciNumara(), ogrenciNumara)};
}
