/*
 * Builds the settings list and the chart title that the net reports have in common. Neither
 * function keeps state: both read what they need from the report passed in. The order of the
 * push_back calls is the order of the rows in the list.
 */
#include "morvena/view/rapor/sinav/net/net_rapor_ortak.h"

#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

namespace sinav::net {

AyarWidgetListe netDataAyarlari(RaporBase& rapor, bool isDegisinceYenile, NetAyarSecimi secim)
{
    const RaporAyarSatirlari a(rapor, isDegisinceYenile);
    AyarWidgetListe l;
    l.push_back(a.negatifPuan());
    l.push_back(a.siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}, {SiralamaTuru::puan, true}}));
    l.push_back(a.siralamaYon());
    // With the default `secim` nine rows result; with {false, false, false} the six unconditional
    // ones remain.
    if (secim.gruplandirma)
        l.push_back(a.gruplandirma());
    l.push_back(a.dataType());
    l.push_back(a.yuzdeGorunum());
    l.push_back(a.ondalikBasamak());
    if (secim.gizleme)
        l.push_back(a.gizleme());
    if (secim.gizlenecekAlanlar)
        l.push_back(a.gizlenecekAlanlar());
    return l;
}

QString netGrafikBaslik(const RaporBase& rapor, const std::optional<QString>& ders, const std::optional<QString>& sinif)
{
    QString baslik = ders.value_or(QString());
    if (sinif)
        baslik += QLatin1Char(' ') + *sinif;
    return baslik + QStringLiteral(" (") + DataType::getAd(rapor.dataType()).value_or(QString()) + QLatin1Char(')');
}

}
