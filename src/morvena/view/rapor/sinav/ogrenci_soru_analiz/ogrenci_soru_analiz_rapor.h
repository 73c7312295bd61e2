#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/_hesap/ogrenci_soru_analiz_data_servis.h"

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::ogrenci_soru_analiz {

// Every student's answer to every question, one table per course and class: the counts (or
// percentages) and points, then per question the mark letter or the key beside the marks.
class OgrenciSoruAnalizRapor : public MorvenaRaporBase {
public:
    explicit OgrenciSoruAnalizRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    OgrenciSoruAnalizDataServis dataServis;

    int64_t ayarGrupId() const override { return 31; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_ogrenci_soru_analiz"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    bool isGruplandir() const override { return gruplandirmaType() == 1; }
    // 0 the correct, wrong and blank columns shown, 1 hidden.
    int dogruYanlisBosGoster() const { return int(getAyarInt(1, 0)); }
    void setDogruYanlisBosGoster(int v) { setAyarInt(1, v); }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<OgrenciDersData>& dersler) const;
    TabloData getTablo(const OgrenciSinifData& sinif, const OgrenciDersData& ders) const;

private:
    QCoro::Task<void> _icerik();
};

}
