/*
 * Turns one student's compared exams into the tables and charts of the simple and the detailed
 * report. setIcerik() queues a build, which asks the data service for the sorted course tree,
 * derives both lists from it and then replaces the shown ones. Layout is left to
 * OgrenciSonucHelper, and `_isDetayli` tells it which of the two reports is wanted.
 */
#include "morvena/view/rapor/ogrenci/ortalama/ortalama_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_helper.h"
#include "morvena/view/rapor/sinavlar/_helper/rapor_ayar_listesi.h"

namespace ogrenci::ortalama {

QString BasitRapor::raporAd() const { return DilGenel::inst().basit(); }
QString DetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

// Members are initialized in declaration order, so the copy into `karsilastirmaServis` comes
// before the move; declared the other way round, the copy would be taken from an emptied pointer.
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
    // The lambda creates the build's task only when it is called, so _siraylaOlustur decides when
    // the build starts.
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> OrtalamaRaporBase::_icerik()
{
    // The detailed data keeps negatives; its cells zero them only when written.
    auto g = ortalamaDataServis.getData(isArtan(), siralamaTuru(), !_isDetayli && isNegatifPuanSifirla());
    // `dersler` points at the service's own list, which the next getData() rebuilds, so nothing
    // may be awaited between here and the last use of it.
    const std::vector<DersData>* dersler = co_await g;
    // Both lists are built first and then replaced, so no view sees rows of two runs.
    std::vector<TabloData> t = getTablolar(*dersler);
    std::vector<GrupData> c = getGrafikler(*dersler);
    tablolar.ata(std::move(t));
    grafikler.ata(std::move(c));
}

AyarWidgetListe OrtalamaRaporBase::getDataAyarlari(bool isDegisinceYenile)
{
    // Data types 0 and 1 are offered and 2 is not.
    return RaporAyarListesi(this, isDegisinceYenile)
        .negatifPuan()
        .siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}, {SiralamaTuru::puan, true}, {SiralamaTuru::tarih, true}})
        .siralamaYon()
        .dataType({{0, true}, {1, true}, {2, false}})
        .yuzdeGorunum()
        .ondalikliSayiBasamak()
        .liste();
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
    // A course without a name passes an empty string here, since `dersAd` is optional.
    return sinavlar::ogrenci::OgrenciSonucHelper::grafik(*this, o, d.dersAd.value_or(QString()), _isDetayli);
}

}
