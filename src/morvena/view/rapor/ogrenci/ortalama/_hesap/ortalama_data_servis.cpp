/*
 * Adapts the multi-exam student tree to a single student by passing every request to it with class
 * grouping switched off.
 */
#include "morvena/view/rapor/ogrenci/ortalama/_hesap/ortalama_data_servis.h"

namespace ogrenci::ortalama {

// The initializer copies `servis` before moving it, which relies on `karsilastirmaServis` being
// declared before `_agac`.
OrtalamaDataServis::OrtalamaDataServis(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(servis), _agac(std::move(servis))
{
}

std::vector<DersData>& OrtalamaDataServis::olustur(bool isArtan, const QString& siralamaTuru, bool isNegatifSifirla)
{
    // Never grouped by class: the class node of every course stays unnamed.
    return _agac.olustur(isArtan, false, isNegatifSifirla, siralamaTuru);
}

QCoro::Task<std::vector<DersData>*> OrtalamaDataServis::getData(bool isArtan, QString siralamaTuru, bool isNegatifSifirla)
{
    co_return &olustur(isArtan, siralamaTuru, isNegatifSifirla);
}

}
