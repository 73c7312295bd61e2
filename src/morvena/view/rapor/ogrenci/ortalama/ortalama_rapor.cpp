#include "morvena/view/rapor/ogrenci/ortalama/ortalama_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_helper.h"

#include <functional>

namespace ogrenci::ortalama {

QString BasitRapor::raporAd() const { return DilGenel::inst().basit(); }
QString DetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

OrtalamaRaporBase::OrtalamaRaporBase(std::shared_ptr<const KarsilastirmaServis> servis, bool isDetayli)
    : karsilastirmaServis(servis), ortalamaDataServis(std::move(servis)), _isDetayli(isDetayli)
{
}

QString OrtalamaRaporBase::getRaporlananAd() const
{
    return DilGenel::inst().itemRaporlari(DilGenel::inst().ogrenci());
}

QCoro::Task<void> OrtalamaRaporBase::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> OrtalamaRaporBase::_icerik()
{
    // The detailed data keeps negatives; its cells zero them only when written.
    auto g = ortalamaDataServis.getData(isArtan(), siralamaTuru(), !_isDetayli && isNegatifPuanSifirla());
    const std::vector<DersData>* dersler = co_await g;
    // Both lists are built first and then replaced, so no view sees rows of two runs.
    std::vector<TabloData> t = getTablolar(*dersler);
    std::vector<GrupData> c = getGrafikler(*dersler);
    tablolar.ata(std::move(t));
    grafikler.ata(std::move(c));
}

AyarWidgetListe OrtalamaRaporBase::getDataAyarlari(bool isDegisinceYenile)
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
    AyarWidgetListe l;
    l.push_back(new NegatifPuanWidget(r->negatifPuanType(), tam([r](int v) { r->setNegatifPuanType(v); })));
    l.push_back(new SiralamaWidget(
        r->siralamaTuru(),
        [r, yenile](QString v) {
            r->setSiralamaTuru(v);
            yenile();
        },
        {{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}, {SiralamaTuru::puan, true}, {SiralamaTuru::tarih, true}}));
    l.push_back(new SiralamaYonTypeWidget(r->siralamaYonType(), tam([r](int v) { r->setSiralamaYonType(v); })));
    l.push_back(new DataTypeWidget(r->dataType(), tam([r](int v) { r->setDataType(v); }),
                                   {{0, true}, {1, true}, {2, false}}));
    l.push_back(new YuzdeGorunumTypeWidget(r->yuzdeGorunumType(), tam([r](int v) { r->setYuzdeGorunumType(v); })));
    l.push_back(new OndalikliSayiBasamakAdedWidget(r->ondalikliSayiBasamakAded(),
                                                   tam([r](int v) { r->setOndalikliSayiBasamakAded(v); })));
    return l;
}

std::vector<TabloData> OrtalamaRaporBase::getTablolar(const std::vector<DersData>& dersler) const
{
    return sinavlar::ogrenci::OgrenciSonucHelper::herOgrenci(
        dersler, [this](const OgrenciData& o, const DersData& d) { return getTablo(o, d); });
}

TabloData OrtalamaRaporBase::getTablo(const OgrenciData& o, const DersData& ders) const
{
    return sinavlar::ogrenci::OgrenciSonucHelper::tablo(*this, o, ders, o.ad, _isDetayli);
}

void OrtalamaRaporBase::setTabloOrtalamalar(TabloData& t, const OgrenciData& o) const
{
    sinavlar::ogrenci::OgrenciSonucHelper::ozetler(t, *this, o, _isDetayli);
}

std::vector<GrupData> OrtalamaRaporBase::getGrafikler(const std::vector<DersData>& dersler) const
{
    return sinavlar::ogrenci::OgrenciSonucHelper::herOgrenci(
        dersler, [this](const OgrenciData& o, const DersData& d) { return getGrafik(o, d); });
}

GrupData OrtalamaRaporBase::getGrafik(const OgrenciData& o, const DersData& d) const
{
    return sinavlar::ogrenci::OgrenciSonucHelper::grafik(*this, o, d.dersAd.value_or(QString()), _isDetayli);
}

}
