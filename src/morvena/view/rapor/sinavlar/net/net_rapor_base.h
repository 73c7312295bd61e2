#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinavlar/net/_hesap/net_data_servis.h"

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace sinavlar::net {

// What the simple and the detailed net report over the compared exams share: settings, data,
// one table and one chart per course and class with a row per exam. The detailed one adds the
// correct, wrong and blank columns and series.
class NetRaporBase : public MorvenaRaporBase {
public:
    NetRaporBase(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis, bool isDetayli);

    // The menu's service; the report only reads it.
    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    NetDataServis netDataServis;

    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    // Negatives, sort key, direction, grouping, data type, percent sign, decimals.
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders, const SinifData& sinif) const;
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const;

    bool isDetayli() const { return _isDetayli; }

private:
    QCoro::Task<void> _icerik();
    const bool _isDetayli;
};

}
