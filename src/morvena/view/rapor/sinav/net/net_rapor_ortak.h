#pragma once

#include "arayuz/widget/rapor/base/rapor_base.h"

#include <QString>

#include <optional>

// What the simple and the detailed net report share: their nine data settings and the start of
// a chart title.
namespace sinav::net {
// Negatives, sort key, direction, grouping, data type, percent sign, decimals, masking level
// and masked fields; with `isDegisinceYenile` a change reruns the content.
AyarWidgetListe netDataAyarlari(RaporBase& rapor, bool isDegisinceYenile);
// The course name, a blank and the class when there is one, then " (" data-type label ")".
QString netGrafikBaslik(const RaporBase& rapor, const std::optional<QString>& ders,
                        const std::optional<QString>& sinif);
}
