/*
 * Finds or appends the school that a run fills, and tells from the student counts whether the
 * import brought anything. The returned pointer shares the listed object.
 */
#include "eokul/sonuc/eokul_sonuc_data.h"

namespace eokul {

OkulPtr EokulSonucData::getOkulYoksaEkle(const QString& ad)
{
    for (const OkulPtr& o : okullar)
        if (o->ad == ad)
            return o;
    okullar.push_back(std::make_shared<OkulData>(ad));
    return okullar.back();
}

bool EokulSonucData::isAlindi() const
{
    size_t toplam = 0;
    for (const OkulPtr& o : okullar)
        toplam += o->ogrenciler.size();
    return toplam > 0;
}

} // namespace eokul
