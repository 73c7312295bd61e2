#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/_hesap/ders_sonuclari_data_servis.h"

#include <memory>

class KagitServis;

namespace sinav::ders_sonuclari {

// What the simple and the detailed course-results reports share: per class a table of each
// student's total net and points (or national-exam figures), with the correct, wrong and blank
// answers in the detailed one, the class's averages and percentages, and one chart per class
// comparing the classes.
class DersSonuclariOzetRapor : public MorvenaRaporBase {
public:
    DersSonuclariOzetRapor(std::shared_ptr<KagitServis> kagitServis, bool isDetayli);

    DersSonuclariDataServis denemeDataServis;
    std::shared_ptr<KagitServis> kagitServis;

    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> _getTablolar(const std::vector<SinifData>& siniflar) const;
    TabloData getTablo(const SinifData& sinif) const;
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> _getGrafikler(const std::vector<SinifData>& siniflar) const;

private:
    QCoro::Task<void> _icerik();

    const bool _isDetayli;
};

// Each student's total net and points per class, with the class's averages and percentages.
class DersSonuclariBasitRapor : public DersSonuclariOzetRapor {
public:
    explicit DersSonuclariBasitRapor(std::shared_ptr<KagitServis> kagitServis)
        : DersSonuclariOzetRapor(std::move(kagitServis), false)
    {
    }

    int64_t ayarGrupId() const override { return 52; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_ders_sonuclari_basit"); }
    QString raporAd() const override;
};

// As the simple one, with each student's total correct, wrong and blank answers.
class DersSonuclariDetayliRapor : public DersSonuclariOzetRapor {
public:
    explicit DersSonuclariDetayliRapor(std::shared_ptr<KagitServis> kagitServis)
        : DersSonuclariOzetRapor(std::move(kagitServis), true)
    {
    }

    int64_t ayarGrupId() const override { return 53; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_ders_sonuclari_detayli"); }
    QString raporAd() const override;
};

}
