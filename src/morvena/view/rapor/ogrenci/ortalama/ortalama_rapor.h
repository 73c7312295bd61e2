#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/ogrenci/ortalama/_hesap/ortalama_data_servis.h"

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace ogrenci::ortalama {

// One student's results over the chosen exams: one table and one chart per course with a row
// per exam. The detailed one adds correct, wrong and blank and keeps negatives in its data.
class OrtalamaRaporBase : public MorvenaRaporBase {
public:
    OrtalamaRaporBase(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis, bool isDetayli);

    // The menu's service; the report only reads it.
    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    OrtalamaDataServis ortalamaDataServis;

    int64_t ayarGrupId() const override { return 49; }
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    // Negatives, sort key (name, number, score, date), direction, data type (values,
    // percentages), percent sign, decimals.
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const OgrenciData& ogrenci, const DersData& ders) const;
    void setTabloOrtalamalar(TabloData& tablo, const OgrenciData& ogrenci) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const;
    GrupData getGrafik(const OgrenciData& ogrenci, const DersData& ders) const;

    bool isDetayli() const { return _isDetayli; }

private:
    QCoro::Task<void> _icerik();
    const bool _isDetayli;
};

// Net and score of the student per exam.
class BasitRapor final : public OrtalamaRaporBase {
public:
    explicit BasitRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis)
        : OrtalamaRaporBase(std::move(karsilastirmaServis), false)
    {
    }
    QString logDetayliAd() const override { return QStringLiteral("ogrenci_ortalama_basit"); }
    QString raporAd() const override;
};

// Correct, wrong, blank, net and score of the student per exam.
class DetayliRapor final : public OrtalamaRaporBase {
public:
    explicit DetayliRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis)
        : OrtalamaRaporBase(std::move(karsilastirmaServis), true)
    {
    }
    QString logDetayliAd() const override { return QStringLiteral("ogrenci_ortalama_detayli"); }
    QString raporAd() const override;
};

}
