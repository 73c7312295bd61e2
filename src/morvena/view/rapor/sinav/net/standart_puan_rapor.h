#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/net/_hesap/net_servis.h"

#include <memory>

class KagitServis;

namespace sinav::net {

// What the T-score and the Z-score report share: per course and class a table of the students'
// points and standard scores, the class's average points and the mean score beneath, and a
// chart of the scores. Both keep their settings in group 32.
class StandartPuanRapor : public MorvenaRaporBase {
public:
    explicit StandartPuanRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    NetServis netServis;

    int64_t ayarGrupId() const override { return 32; }
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders, const SinifData& sinif) const;
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const;

protected:
    // The student's score, its column header, the class mean of the score, the chart range.
    virtual double skor(const OgrenciData& ogrenci) const = 0;
    virtual QString skorBaslik() const = 0;
    virtual double ortalamaSkor() const = 0;
    virtual double grafikMinY() const = 0;
    virtual double grafikMaxY() const = 0;
    // A score's value in a cell and a chart: the cell rule, or without its negative rule.
    virtual double skorDegeri(double sayi) const;
    // The student number or the name, masked as this report masks it.
    virtual QString gizle(const QString& metin, int alan) const;

private:
    QCoro::Task<void> _icerik();
};

// T = 50 + 10 z per student, the mean T 50, charts from 30 to 80.
class TPuanRapor : public StandartPuanRapor {
public:
    using StandartPuanRapor::StandartPuanRapor;
    QString logDetayliAd() const override { return QStringLiteral("sinav_net_t_puan"); }
    QString raporAd() const override;
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;

protected:
    double skor(const OgrenciData& o) const override { return o.tPuan; }
    QString skorBaslik() const override;
    double ortalamaSkor() const override { return 50; }
    double grafikMinY() const override { return 30; }
    double grafikMaxY() const override { return 80; }
};

// z per student, the mean z 0, charts from -3 to 3. A z score keeps its sign whatever the
// negative-values setting: below-average students would all read 0 otherwise. Number and name
// are masked together whenever a masking level is set.
class ZPuanRapor : public StandartPuanRapor {
public:
    using StandartPuanRapor::StandartPuanRapor;
    QString logDetayliAd() const override { return QStringLiteral("sinav_net_z_puan"); }
    QString raporAd() const override;
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;

protected:
    double skor(const OgrenciData& o) const override { return o.zPuan; }
    QString skorBaslik() const override;
    double ortalamaSkor() const override { return 0; }
    double grafikMinY() const override { return -3; }
    double grafikMaxY() const override { return 3; }
    double skorDegeri(double sayi) const override;
    QString gizle(const QString& metin, int alan) const override;
};

}
