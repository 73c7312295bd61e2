#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/net/_hesap/net_servis.h"

#include <array>
#include <memory>

class KagitServis;

namespace sinav::net {

// The classes of one exam side by side, course by course: a row per class with its per-student
// averages or percentages, the whole course's figures beneath, and a chart of the classes.
class SiniflariKarsilastirRapor : public MorvenaRaporBase {
public:
    explicit SiniflariKarsilastirRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    NetServis netServis;

    int64_t ayarGrupId() const override { return 25; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_net_sinif_karsilastir"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    // Always by class.
    bool isGruplandir() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> _getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders) const;
    void setTabloOrtalamalar(TabloData& tablo, const DersData& ders) const;
    std::vector<GrupData> _getGrafikler(const std::vector<DersData>& dersler) const;

    // A class's value: rounded to 2 places first, then the negative rule; written with the
    // report's decimal places, with the percent sign in percent mode when it is shown.
    QString sinifHucre(double sayi) const;
    // The correct, wrong, blank, net and points figures of a class the data type chooses.
    std::array<double, 5> sinifDegerleri(const SinifData& sinif) const;

private:
    QCoro::Task<void> _icerik();
    // The pie series of one class; throws when it cannot be built.
    SeriData _pastaSerisi(const SinifData& sinif, const RenkGrup& renk) const;
};

}
