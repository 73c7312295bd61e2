#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/_hesap/ders_sonuclari_data_servis.h"

#include <memory>

class KagitServis;

namespace sinav::ders_sonuclari {

// The full course results of one exam: per class a table of each student's correct, wrong and
// blank answers and net per course, the total net and the points or the national-exam point
// figures, with class averages and percentages; a chart of the nets per class and course.
class DersSonuclariRapor : public MorvenaRaporBase {
public:
    explicit DersSonuclariRapor(std::shared_ptr<KagitServis> kagitServis);

    DersSonuclariDataServis denemeDataServis;
    std::shared_ptr<KagitServis> kagitServis;

    int64_t ayarGrupId() const override { return 26; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_ders_sonuclari"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    // Own setting 1: 1 hides the correct, wrong and blank columns.
    int dogruYanlisBosGoster() const { return int(getAyarInt(1, 0)); }
    void setDogruYanlisBosGoster(int v) { setAyarInt(1, v); }
    // Own setting 2: letters of a course name in the column titles, -1 whole.
    int dersAdiGorunecekHarfSayisi() const { return int(getAyarInt(2, 3)); }
    void setDersAdiGorunecekHarfSayisi(int v) { setAyarInt(2, v); }

    std::vector<TabloData> _getTablolar(const std::vector<SinifData>& siniflar) const;
    TabloData getTablo(const SinifData& sinif) const;
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> _getGrafikler(const std::vector<SinifData>& siniflar) const;

private:
    QCoro::Task<void> _icerik();
    // A student-row cell: the cell rule with `basamak` decimals, the sign in percent mode.
    QString _hucre(double sayi, int basamak) const;
    QString _dersBaslik(const QString& ad) const;
};

}
