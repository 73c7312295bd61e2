#include "morvena/view/rapor/sinav/net/net_rapor_ortak.h"

#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include <functional>

namespace sinav::net {

AyarWidgetListe netDataAyarlari(RaporBase& rapor, bool isDegisinceYenile, NetAyarSecimi secim)
{
    RaporBase* r = &rapor;
    auto yenile = [r, isDegisinceYenile] {
        if (isDegisinceYenile) {
            auto g = r->setIcerik();
            Q_UNUSED(g);
        }
    };
    auto tam = [yenile](std::function<void(int)> yaz) {
        return [yaz, yenile](int v) {
            yaz(v);
            yenile();
        };
    };
    auto metin = [yenile](std::function<void(QString)> yaz) {
        return [yaz, yenile](QString v) {
            yaz(v);
            yenile();
        };
    };
    AyarWidgetListe l;
    l.push_back(new NegatifPuanWidget(r->negatifPuanType(), tam([r](int v) { r->setNegatifPuanType(v); })));
    l.push_back(new SiralamaWidget(r->siralamaTuru(), metin([r](QString v) { r->setSiralamaTuru(v); }),
                                   {{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}, {SiralamaTuru::puan, true}}));
    l.push_back(new SiralamaYonTypeWidget(r->siralamaYonType(), tam([r](int v) { r->setSiralamaYonType(v); })));
    if (secim.gruplandirma)
        l.push_back(new GruplandirmaTypeWidget(r->gruplandirmaType(), tam([r](int v) { r->setGruplandirmaType(v); })));
    l.push_back(new DataTypeWidget(r->dataType(), tam([r](int v) { r->setDataType(v); }),
                                   {{0, true}, {1, true}, {2, false}}));
    l.push_back(new YuzdeGorunumTypeWidget(r->yuzdeGorunumType(), tam([r](int v) { r->setYuzdeGorunumType(v); })));
    l.push_back(new OndalikliSayiBasamakAdedWidget(r->ondalikliSayiBasamakAded(),
                                                   tam([r](int v) { r->setOndalikliSayiBasamakAded(v); })));
    if (secim.gizleme)
        l.push_back(new GizlemeTypeWidget(r->gizlemeType(), tam([r](int v) { r->setGizlemeType(v); })));
    if (secim.gizlenecekAlanlar)
        l.push_back(new GizlenecekAlanlarWidget(r->gizlenecekListe(), GizlenecekAlanlarType::liste(),
                                                metin([r](QString v) { r->setGizlenecekListe(v); })));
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
