#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"

#include <cmath>

namespace RaporHucreHelper {

double yuvarlak(const RaporBase& rapor, double sayi)
{
    return std::isfinite(sayi) ? MatematikHelper::yuvarla(sayi, rapor.ondalikliSayiBasamakAded()) : 0.0;
}

double deger(const RaporBase& rapor, double sayi)
{
    return DoubleExtension::toNegatifSifirla(yuvarlak(rapor, sayi), rapor.isNegatifPuanSifirla());
}

QString hucre(const RaporBase& rapor, double sayi, std::optional<int> basamak)
{
    const QString s = SayiExtension::toStringDilFix(deger(rapor, sayi), basamak.value_or(rapor.ondalikliSayiBasamakAded()));
    return StringExtension::toYuzdeDil(s, rapor.isYuzdeGoster() && rapor.dataType() == 1);
}

QString ozet(const RaporBase& rapor, double sayi)
{
    return SayiExtension::toStringDilFix(deger(rapor, sayi), rapor.ondalikliSayiBasamakAded());
}

QString ozetYuzde(const RaporBase& rapor, double sayi)
{
    return SayiExtension::toStringYuzdeDilFix(deger(rapor, sayi), rapor.ondalikliSayiBasamakAded(),
                                              rapor.isYuzdeGoster());
}

QString gizle(const RaporBase& rapor, const QString& metin, int alan)
{
    return StringExtension::toGizle(metin, rapor.gizlemeType(),
                                    StringExtension::isListedeVar(rapor.gizlenecekListe(), QString::number(alan)));
}

}
