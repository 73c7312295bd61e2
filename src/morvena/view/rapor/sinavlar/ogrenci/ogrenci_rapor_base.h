#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data_servis.h"

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace sinavlar::ogrenci {

// What the three student reports over the compared exams share: the menu's comparison, the
// student tree, the settings and the run that rebuilds tables and charts.
class OgrenciRaporBase : public MorvenaRaporBase {
public:
    explicit OgrenciRaporBase(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);

    // The menu's service; the report only reads it.
    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    OgrenciOrtalamaDataServis dataServis;

    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    QCoro::Task<void> setIcerik() override;

    virtual std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const = 0;
    virtual std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const = 0;

protected:
    // Negatives, sort key (name, number, points, date), direction, grouping, data type (counts,
    // percentages), percent sign, decimals, masking level and, when asked, the masked fields.
    AyarWidgetListe _dataAyarlari(bool isDegisinceYenile, bool isGizlenecekAlanlar);

private:
    QCoro::Task<void> _icerik();
};

}
