#pragma once

#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_rapor_base.h"

namespace sinavlar::ogrenci {

// Per course and class a row per student: exams sat, average net and average points, with the
// class's means below and a chart of the students' average points.
class OgrenciOrtalamaRapor final : public OgrenciRaporBase {
public:
    explicit OgrenciOrtalamaRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis)
        : OgrenciRaporBase(std::move(karsilastirmaServis))
    {
    }
    int64_t ayarGrupId() const override { return 46; }
    QString logDetayliAd() const override { return QStringLiteral("sinavlar_ogrenci_ortalama"); }
    QString raporAd() const override;

    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const override;
    TabloData getTablo(const SinifData& sinif, const DersData& ders) const;
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const override;
};

}
