#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/ogrenci/kazanim_analiz/_hesap/kazanim_analiz_servis.h"

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace ogrenci::kazanim_analiz {

// One student's learning outcomes over the chosen exams: one table per course, a row per
// outcome with its correct, wrong and blank answers, the course's totals below.
class KazanimAnalizRapor final : public MorvenaRaporBase {
public:
    explicit KazanimAnalizRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);

    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    KazanimAnalizServis kazanimAnalizServis;

    int64_t ayarGrupId() const override { return 51; }
    QString logDetayliAd() const override { return QStringLiteral("ogrenci_kazanim_analiz"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    bool isGrafikDestekli() const override { return false; }
    // Sort key (name, score), direction, data type (counts, percentages), percent sign, decimals.
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders) const;
    void setTabloOrtalamalar(TabloData& tablo, const DersData& ders) const;

private:
    QCoro::Task<void> _icerik();
};

}
