#pragma once

#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "arayuz/widget/rapor/grafik/grup_data.h"
#include "morvena/core/dil.h"

#include <QString>

#include <optional>

// Chart pieces the exam reports share.
namespace SinavRaporGrafik {

// `ad`, then a blank and the class when there is one, then " (" and the data type's label ")"
// when the type has a label.
inline QString baslik(QString ad, const std::optional<QString>& sinif, int dataType)
{
    if (sinif)
        ad += QLatin1Char(' ') + *sinif;
    if (const auto etiket = DataType::getAd(dataType))
        ad += QStringLiteral(" (") + *etiket + QLatin1Char(')');
    return ad;
}

// A chart of the report's kind in its dark or light look, from 0 up to `max`, a pie's whole `max`.
inline GrupData grup(const RaporBase& rapor, QString baslik, double max)
{
    return GrupData(std::move(baslik), rapor.grafikType(), rapor.dokumanTemaType() == 0, 0,
                    {std::nullopt, max, max});
}

// The correct (green), wrong (red) and blank (blue) series of one chart.
struct DogruYanlisBos {
    SeriData dogru{Dil::inst().dogru(), true, {}, RenkGrup::yesil()};
    SeriData yanlis{Dil::inst().yanlis(), true, {}, RenkGrup::kirmizi()};
    SeriData bos{Dil::inst().bos(), true, {}, RenkGrup::mavi()};

    void ekle(double d, double y, double b)
    {
        dogru.degerler.append(d);
        yanlis.degerler.append(y);
        bos.degerler.append(b);
    }
};

}
