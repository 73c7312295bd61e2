#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::kazanim_analiz {

// The learning-outcome analysis of one exam: per course and group (class, student or all
// papers) a table of each outcome's correct, wrong and blank answers, as counts or
// percentages, and a chart of the same values; table k and chart k belong together.
class KazanimAnalizRapor : public MorvenaRaporBase {
public:
    explicit KazanimAnalizRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    KazanimAnalizServis dataServis;

    int64_t ayarGrupId() const override { return 30; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_kazanim_analiz"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    bool isSutunlariTabloyaSigdirDestekli() const override { return true; }
    bool isSutunlariTabloyaSigdirVarsayilan() const override { return true; }
    // Grouped by class or by student alike.
    bool isGruplandir() const override { return gruplandirmaType() != 0; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders, const SinifData& sinif) const;
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const;

    // A value of the tables and charts: the percentage of the outcome's answers in percent mode,
    // else the count, rounded to the decimal places.
    double deger(const KazanimData& kazanim, int64_t sayi) const;
    // A main-row cell: `deger` with exactly the decimal places, the sign in percent mode.
    QString hucre(const KazanimData& kazanim, int64_t sayi) const;

private:
    QCoro::Task<void> _icerik();
};

}
