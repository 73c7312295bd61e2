#pragma once

#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_rapor_base.h"

namespace sinavlar::ogrenci {

// The simple and the detailed student report: one table and one chart per student and course
// with a row per exam he sat. The detailed one adds correct, wrong and blank.
class OgrenciSonucRaporBase : public OgrenciRaporBase {
public:
    OgrenciSonucRaporBase(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis, bool isDetayli);

    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const override;
    TabloData getTablo(const OgrenciData& ogrenci, const DersData& ders) const;
    void setTabloOrtalamalar(TabloData& tablo, const OgrenciData& ogrenci) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const override;
    GrupData getGrafik(const OgrenciData& ogrenci, const DersData& ders) const;

    bool isDetayli() const { return _isDetayli; }

private:
    const bool _isDetayli;
};

// Net and points of each student per exam.
class OgrenciBasitRapor final : public OgrenciSonucRaporBase {
public:
    explicit OgrenciBasitRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis)
        : OgrenciSonucRaporBase(std::move(karsilastirmaServis), false)
    {
    }
    int64_t ayarGrupId() const override { return 44; }
    QString logDetayliAd() const override { return QStringLiteral("sinavlar_ogrenci_basit"); }
    QString raporAd() const override;
};

// Correct, wrong, blank, net and points of each student per exam.
class OgrenciDetayliRapor final : public OgrenciSonucRaporBase {
public:
    explicit OgrenciDetayliRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis)
        : OgrenciSonucRaporBase(std::move(karsilastirmaServis), true)
    {
    }
    int64_t ayarGrupId() const override { return 45; }
    QString logDetayliAd() const override { return QStringLiteral("sinavlar_ogrenci_detayli"); }
    QString raporAd() const override;
};

}
