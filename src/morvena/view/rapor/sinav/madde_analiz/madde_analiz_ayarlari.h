#pragma once

#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

#include <memory>

namespace sinav::madde_analiz {

// The data settings both item analyses share, in their order; `payli`: the data type offers shares.
// Each change is stored and, with `isDegisinceYenile`, rebuilds the report.
template <class Rapor>
AyarWidgetListe ortakDataAyarlari(Rapor& r, const std::shared_ptr<KagitServis>& kagitServis, bool isDegisinceYenile,
                                  bool payli)
{
    Rapor* p = &r;
    const RaporAyarSatirlari a(r, isDegisinceYenile);
    AyarWidgetListe l{a.negatifPuan(), a.siralamaAdNumaraPuan(), a.siralamaYon(), a.gruplandirma()};
    const OptikFormAlanEntity* kitapcik =
        kagitServis && kagitServis->cevapServis ? kagitServis->cevapServis->optikForm.getAlan(4) : nullptr;
    if (kitapcik && !kitapcik->h.isEmpty())
        l.push_back(
            new KitapcikTuruWidget(r.kitapcikTuru(), kitapcik->h, a.tam([p](int v) { p->setKitapcikTuru(v); })));
    l.push_back(a.dataType(payli));
    l.push_back(a.yuzdeGorunum());
    l.push_back(a.ondalikBasamak());
    return l;
}

}
