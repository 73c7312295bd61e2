#pragma once

#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include <functional>
#include <memory>

namespace sinav::madde_analiz {

// The data settings both item analyses share, in their order; `payli`: the data type offers shares.
// Each change is stored and, with `isDegisinceYenile`, rebuilds the report.
template <class Rapor>
AyarWidgetListe ortakDataAyarlari(Rapor& r, const std::shared_ptr<KagitServis>& kagitServis, bool isDegisinceYenile,
                                  bool payli)
{
    Rapor* p = &r;
    auto yenile = [p, isDegisinceYenile] {
        if (isDegisinceYenile) {
            auto g = p->setIcerik();
            Q_UNUSED(g);
        }
    };
    auto tam = [yenile](std::function<void(int)> yaz) {
        return [yaz, yenile](int v) {
            yaz(v);
            yenile();
        };
    };
    AyarWidgetListe l{
        new NegatifPuanWidget(r.negatifPuanType(), tam([p](int v) { p->setNegatifPuanType(v); })),
        new SiralamaWidget(r.siralamaTuru(),
                           [p, yenile](QString v) {
                               p->setSiralamaTuru(v);
                               yenile();
                           },
                           {{SiralamaTuru::ad, true},
                            {SiralamaTuru::numara, true},
                            {SiralamaTuru::puan, true},
                            {SiralamaTuru::ortalama, false},
                            {SiralamaTuru::tarih, false},
                            {SiralamaTuru::net, false}}),
        new SiralamaYonTypeWidget(r.siralamaYonType(), tam([p](int v) { p->setSiralamaYonType(v); })),
        new GruplandirmaTypeWidget(r.gruplandirmaType(), tam([p](int v) { p->setGruplandirmaType(v); })),
    };
    const OptikFormAlanEntity* kitapcik =
        kagitServis && kagitServis->cevapServis ? kagitServis->cevapServis->optikForm.getAlan(4) : nullptr;
    if (kitapcik && !kitapcik->h.isEmpty())
        l.push_back(new KitapcikTuruWidget(r.kitapcikTuru(), kitapcik->h, tam([p](int v) { p->setKitapcikTuru(v); })));
    l.push_back(new DataTypeWidget(r.dataType(), tam([p](int v) { p->setDataType(v); }), {{0, true}, {1, true}, {2, payli}}));
    l.push_back(new YuzdeGorunumTypeWidget(r.yuzdeGorunumType(), tam([p](int v) { p->setYuzdeGorunumType(v); })));
    l.push_back(new OndalikliSayiBasamakAdedWidget(r.ondalikliSayiBasamakAded(),
                                                   tam([p](int v) { p->setOndalikliSayiBasamakAded(v); })));
    return l;
}

}
