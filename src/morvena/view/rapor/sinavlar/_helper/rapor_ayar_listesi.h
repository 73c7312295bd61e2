#pragma once

#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include <QString>

#include <functional>
#include <map>
#include <utility>

// The data settings of a comparison report, in the order they are added. With
// `isDegisinceYenile` every change is written and then the report is built again.
class RaporAyarListesi {
public:
    RaporAyarListesi(RaporBase* rapor, bool isDegisinceYenile) : _r(rapor), _isDegisinceYenile(isDegisinceYenile) {}

    // `yaz`, followed by the rebuild when one is asked for.
    std::function<void(int)> tam(std::function<void(int)> yaz) const { return _yenileyen(std::move(yaz)); }
    std::function<void(QString)> metin(std::function<void(QString)> yaz) const { return _yenileyen(std::move(yaz)); }

    RaporAyarListesi& ekle(QWidget* widget)
    {
        _liste.push_back(widget);
        return *this;
    }
    RaporAyarListesi& negatifPuan()
    {
        return ekle(new NegatifPuanWidget(_r->negatifPuanType(), tam([r = _r](int v) { r->setNegatifPuanType(v); })));
    }
    RaporAyarListesi& siralama(std::map<QString, bool> sunulan)
    {
        return ekle(new SiralamaWidget(_r->siralamaTuru(), metin([r = _r](QString v) { r->setSiralamaTuru(v); }),
                                       std::move(sunulan)));
    }
    RaporAyarListesi& siralamaYon()
    {
        return ekle(new SiralamaYonTypeWidget(_r->siralamaYonType(), tam([r = _r](int v) { r->setSiralamaYonType(v); })));
    }
    RaporAyarListesi& gruplandirma()
    {
        return ekle(
            new GruplandirmaTypeWidget(_r->gruplandirmaType(), tam([r = _r](int v) { r->setGruplandirmaType(v); })));
    }
    RaporAyarListesi& dataType(std::map<int, bool> secenekler)
    {
        return ekle(new DataTypeWidget(_r->dataType(), tam([r = _r](int v) { r->setDataType(v); }), std::move(secenekler)));
    }
    RaporAyarListesi& yuzdeGorunum()
    {
        return ekle(
            new YuzdeGorunumTypeWidget(_r->yuzdeGorunumType(), tam([r = _r](int v) { r->setYuzdeGorunumType(v); })));
    }
    RaporAyarListesi& ondalikliSayiBasamak()
    {
        return ekle(new OndalikliSayiBasamakAdedWidget(_r->ondalikliSayiBasamakAded(),
                                                       tam([r = _r](int v) { r->setOndalikliSayiBasamakAded(v); })));
    }
    RaporAyarListesi& gizleme()
    {
        return ekle(new GizlemeTypeWidget(_r->gizlemeType(), tam([r = _r](int v) { r->setGizlemeType(v); })));
    }
    RaporAyarListesi& gizlenecekAlanlar()
    {
        return ekle(new GizlenecekAlanlarWidget(_r->gizlenecekListe(), GizlenecekAlanlarType::liste(),
                                                metin([r = _r](QString v) { r->setGizlenecekListe(v); })));
    }

    AyarWidgetListe liste() { return std::move(_liste); }

private:
    template <class T>
    std::function<void(T)> _yenileyen(std::function<void(T)> yaz) const
    {
        return [yaz = std::move(yaz), r = _r, yenile = _isDegisinceYenile](T v) {
            yaz(v);
            if (yenile) {
                auto t = r->setIcerik();
                Q_UNUSED(t);
            }
        };
    }

    RaporBase* _r;
    bool _isDegisinceYenile;
    AyarWidgetListe _liste;
};
