#pragma once

#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

#include <QString>

#include <functional>
#include <map>
#include <utility>

// The data settings of a comparison report, in the order they are added. With
// `isDegisinceYenile` every change is written and then the report is built again.
class RaporAyarListesi {
public:
    RaporAyarListesi(RaporBase* rapor, bool isDegisinceYenile) : _s(*rapor, isDegisinceYenile) {}

    // `yaz`, followed by the rebuild when one is asked for.
    std::function<void(int)> tam(std::function<void(int)> yaz) const { return _s.tam(std::move(yaz)); }
    std::function<void(QString)> metin(std::function<void(QString)> yaz) const { return _s.metin(std::move(yaz)); }

    RaporAyarListesi& ekle(QWidget* widget)
    {
        _liste.push_back(widget);
        return *this;
    }
    RaporAyarListesi& negatifPuan() { return ekle(_s.negatifPuan()); }
    RaporAyarListesi& siralama(std::map<QString, bool> sunulan) { return ekle(_s.siralama(std::move(sunulan))); }
    RaporAyarListesi& siralamaYon() { return ekle(_s.siralamaYon()); }
    RaporAyarListesi& gruplandirma() { return ekle(_s.gruplandirma()); }
    RaporAyarListesi& dataType(std::map<int, bool> secenekler) { return ekle(_s.dataType(std::move(secenekler))); }
    RaporAyarListesi& yuzdeGorunum() { return ekle(_s.yuzdeGorunum()); }
    RaporAyarListesi& ondalikliSayiBasamak() { return ekle(_s.ondalikBasamak()); }
    RaporAyarListesi& gizleme() { return ekle(_s.gizleme()); }
    RaporAyarListesi& gizlenecekAlanlar() { return ekle(_s.gizlenecekAlanlar()); }

    AyarWidgetListe liste() { return std::move(_liste); }

private:
    RaporAyarSatirlari _s;
    AyarWidgetListe _liste;
};
