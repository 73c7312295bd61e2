/*
 * Turns raw figures into the numbers and texts of report cells. The steps build on each other:
 * `yuvarlak` rounds, `deger` adds the negative rule, and the cell and summary methods write the
 * result as text. Nothing is kept between calls, so a figure follows the settings in force when it
 * is asked for.
 */
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"

#include <cmath>

namespace RaporHucreHelper {

double yuvarlak(const RaporBase& rapor, double sayi, std::optional<int> basamak)
{
    return std::isfinite(sayi) ? MatematikHelper::yuvarla(sayi, basamak.value_or(rapor.ondalikliSayiBasamakAded()))
                               : 0.0;
}

double deger(const RaporBase& rapor, double sayi, std::optional<int> basamak)
{
    return DoubleExtension::toNegatifSifirla(yuvarlak(rapor, sayi, basamak), rapor.isNegatifPuanSifirla());
}

QString hucre(const RaporBase& rapor, double sayi, std::optional<int> basamak)
{
    // Settled once, so the value is rounded and written at the same number of places.
    const int d = basamak.value_or(rapor.ondalikliSayiBasamakAded());
    const QString s = SayiExtension::toStringDilFix(deger(rapor, sayi, d), d);
    return StringExtension::toYuzdeDil(s, rapor.isYuzdeGoster() && rapor.dataType() == 1);
}

QString ozet(const RaporBase& rapor, double sayi)
{
    return SayiExtension::toStringDilFix(deger(rapor, sayi), rapor.ondalikliSayiBasamakAded());
}

QString ozetYuzde(const RaporBase& rapor, double sayi)
{
    // Unlike `hucre`, the data type is not asked, so the sign can also show while cells hold
    // counts.
    return SayiExtension::toStringYuzdeDilFix(deger(rapor, sayi), rapor.ondalikliSayiBasamakAded(),
                                              rapor.isYuzdeGoster());
}

QString gizle(const RaporBase& rapor, const QString& metin, int alan)
{
    return StringExtension::toGizle(metin, rapor.gizlemeType(),
                                    StringExtension::isListedeVar(rapor.gizlenecekListe(), QString::number(alan)));
}

}
