#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include <functional>

namespace sinavlar::ogrenci {

OgrenciRaporBase::OgrenciRaporBase(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(servis), dataServis(std::move(servis))
{
}

QString OgrenciRaporBase::getRaporlananAd() const
{
    return DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma());
}

QCoro::Task<void> OgrenciRaporBase::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> OgrenciRaporBase::_icerik()
{
    auto g = dataServis.getData(isArtan(), isGruplandir(), isNegatifPuanSifirla(), siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
    // Both lists are built first and then replaced, so no view sees rows of two runs.
    std::vector<TabloData> t = getTablolar(*dersler);
    std::vector<GrupData> c = getGrafikler(*dersler);
    tablolar.ata(std::move(t));
    grafikler.ata(std::move(c));
}

AyarWidgetListe OgrenciRaporBase::_dataAyarlari(bool isDegisinceYenile, bool isGizlenecekAlanlar)
{
    RaporBase* r = this;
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
                                   {{SiralamaTuru::ad, true},
                                    {SiralamaTuru::numara, true},
                                    {SiralamaTuru::puan, true},
                                    {SiralamaTuru::tarih, true}}));
    l.push_back(new SiralamaYonTypeWidget(r->siralamaYonType(), tam([r](int v) { r->setSiralamaYonType(v); })));
    l.push_back(new GruplandirmaTypeWidget(r->gruplandirmaType(), tam([r](int v) { r->setGruplandirmaType(v); })));
    l.push_back(new DataTypeWidget(r->dataType(), tam([r](int v) { r->setDataType(v); }),
                                   {{0, true}, {1, true}, {2, false}}));
    l.push_back(new YuzdeGorunumTypeWidget(r->yuzdeGorunumType(), tam([r](int v) { r->setYuzdeGorunumType(v); })));
    l.push_back(new OndalikliSayiBasamakAdedWidget(r->ondalikliSayiBasamakAded(),
                                                   tam([r](int v) { r->setOndalikliSayiBasamakAded(v); })));
    l.push_back(new GizlemeTypeWidget(r->gizlemeType(), tam([r](int v) { r->setGizlemeType(v); })));
    if (isGizlenecekAlanlar)
        l.push_back(new GizlenecekAlanlarWidget(r->gizlenecekListe(), GizlenecekAlanlarType::liste(),
                                                metin([r](QString v) { r->setGizlenecekListe(v); })));
    return l;
}

}
