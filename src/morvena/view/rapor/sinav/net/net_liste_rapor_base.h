#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/net/_hesap/net_servis.h"

#include <memory>

class KagitServis;

namespace sinav::net {

// What the simple and the detailed net report share: per course and class a table of each
// student's net and points (with the correct, wrong and blank answers in the detailed one), the
// class averages and percentages of those columns, and one chart per list.
class NetListeRaporBase : public MorvenaRaporBase {
public:
    NetListeRaporBase(std::shared_ptr<KagitServis> kagitServis, bool isDetayli);

    std::shared_ptr<KagitServis> kagitServis;
    NetServis netServis;

    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> _getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders, const SinifData& sinif) const;
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> _getGrafikler(const std::vector<DersData>& dersler) const;

private:
    QCoro::Task<void> _icerik();

    const bool _isDetayli;
};

}
