#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data_servis.h"

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::kopya {

// The copy analysis of one exam: per course and group the pairs of papers sharing at least a
// chosen share of identical wrong answers, one table and one chart each.
class KopyaAnalizRapor : public MorvenaRaporBase {
public:
    explicit KopyaAnalizRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    KopyaAnalizDataServis dataServis;

    int64_t ayarGrupId() const override { return 35; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_kopya_analiz"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    int minYanlisBenzerlikYuzde() const;
    void setMinYanlisBenzerlikYuzde(int v);

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders, const SinifData& sinif) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const;

    // A points cell: rounded to 2 places, negatives as 0 while asked, with the decimal places.
    QString puanHucre(double puan) const;
    // A comparison cell: percentage or count by the data type.
    QString degerHucre(int64_t sayi, double yuzde) const;

private:
    QCoro::Task<void> _icerik();
};

}
