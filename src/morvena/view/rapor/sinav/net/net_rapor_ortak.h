#pragma once

#include "arayuz/widget/rapor/base/rapor_base.h"

#include <QString>

#include <optional>

// What the simple and the detailed net report share: their nine data settings and the start of
// a chart title.
namespace sinav::net {
// Which of the optional rows a report offers.
struct NetAyarSecimi {
    bool gruplandirma = true;
    bool gizleme = true;
    bool gizlenecekAlanlar = true;
};
// Negatives, sort key, direction, grouping, data type, percent sign, decimals, masking level
// and masked fields, less the rows `secim` leaves out; with `isDegisinceYenile` a change
// reruns the content.
AyarWidgetListe netDataAyarlari(RaporBase& rapor, bool isDegisinceYenile, NetAyarSecimi secim = {});
// The course name, a blank and the class when there is one, then " (" data-type label ")".
QString netGrafikBaslik(const RaporBase& rapor, const std::optional<QString>& ders,
                        const std::optional<QString>& sinif);
}
