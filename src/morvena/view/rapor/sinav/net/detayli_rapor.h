#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/net/_hesap/net_servis.h"

#include <memory>

class KagitServis;

namespace sinav::net {

// Each student's correct, wrong and blank answers, net and points per course and class, the
// class averages and percentages of all five, and a chart of the answers per list.
class DetayliRapor : public MorvenaRaporBase {
public:
    explicit DetayliRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    NetServis netServis;

    int64_t ayarGrupId() const override { return 24; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_net_detayli"); }
    QString raporAd() const override;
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
};

}
