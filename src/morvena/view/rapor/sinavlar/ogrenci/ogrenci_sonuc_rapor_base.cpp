/*
 * Implements the simple and the detailed student report as one class that differs only in the
 * _isDetayli flag passed on to OgrenciSonucHelper. herOgrenci visits the tree in a fixed order for
 * tables and charts alike, so both lists line up, and a student found under two courses gets an
 * entry for each.
 */
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_helper.h"

namespace sinavlar::ogrenci {

QString OgrenciBasitRapor::raporAd() const { return DilGenel::inst().basit(); }
QString OgrenciDetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

OgrenciSonucRaporBase::OgrenciSonucRaporBase(std::shared_ptr<const KarsilastirmaServis> servis, bool isDetayli)
    : OgrenciRaporBase(std::move(servis)), _isDetayli(isDetayli)
{
}

// The masked-fields setting is left out: the student's name stands only in titles, where
// gizlemeType() alone decides how it is masked.
AyarWidgetListe OgrenciSonucRaporBase::getDataAyarlari(bool isDegisinceYenile)
{
    return _dataAyarlari(isDegisinceYenile, false);
}

std::vector<TabloData> OgrenciSonucRaporBase::getTablolar(const std::vector<DersData>& dersler) const
{
    return OgrenciSonucHelper::herOgrenci(dersler, [this](const OgrenciData& o, const DersData& d) { return getTablo(o, d); });
}

TabloData OgrenciSonucRaporBase::getTablo(const OgrenciData& o, const DersData& ders) const
{
    return OgrenciSonucHelper::tablo(*this, o, ders, StringExtension::toGizle(o.getAd(), gizlemeType()), _isDetayli);
}

// Writes the summary rows on their own; a table from getTablo already has them, since the helper's
// tablo calls ozetler itself.
void OgrenciSonucRaporBase::setTabloOrtalamalar(TabloData& t, const OgrenciData& o) const
{
    OgrenciSonucHelper::ozetler(t, *this, o, _isDetayli);
}

std::vector<GrupData> OgrenciSonucRaporBase::getGrafikler(const std::vector<DersData>& dersler) const
{
    return OgrenciSonucHelper::herOgrenci(dersler, [this](const OgrenciData& o, const DersData& d) { return getGrafik(o, d); });
}

GrupData OgrenciSonucRaporBase::getGrafik(const OgrenciData& o, const DersData& d) const
{
    // The label is masked as in the table title: a printed chart must not name whom the
    // table hides.
    return OgrenciSonucHelper::grafik(
        *this, o, d.dersAd.value_or(QString()) + QLatin1Char(' ') + StringExtension::toGizle(o.getAd(), gizlemeType()),
        _isDetayli);
}

}
