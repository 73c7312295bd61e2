#pragma once

#include "morvena/view/rapor/sinav/madde_analiz/soru_analiz_rapor.h"

namespace sinav::madde_analiz {

// The answer-choice analysis of one exam: per course and class a table of how often each
// option of each question was marked and how often it was left blank, the key's correct options
// highlighted, with the class's option totals and percentages, and a chart of the verdicts.
class CevapAnalizRapor : public MorvenaRaporBase {
public:
    explicit CevapAnalizRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    AnalizServis analizServis;

    int64_t ayarGrupId() const override { return 28; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_analiz_cevap"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tabloVeGrafik; }
    bool isGrafikDestekli() const override { return true; }
    bool isSutunlariTabloyaSigdirDestekli() const override { return true; }
    bool isSutunlariTabloyaSigdirVarsayilan() const override { return true; }
    bool isGruplandir() const override { return gruplandirmaType() == 1; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    int kitapcikTuru() const { return int(getAyarInt(1, -1)); }
    void setKitapcikTuru(int v) { setAyarInt(1, v); }
    // 0 highlights the key's correct options, 1 nothing.
    int cevapAnahtariGoster() const { return int(getAyarInt(2, 0)); }
    void setCevapAnahtariGoster(int v) { setAyarInt(2, v); }

    std::vector<TabloData> _getTablolar(const std::vector<DersData>& dersler);
    TabloData _getTablo(const SinifData& sinif, const DersData& ders);
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> _getGrafikler(const std::vector<DersData>& dersler) const;
    // sutun an option index, the option count the blank column.
    QCoro::Task<void> hucreninOgrencileriniGoster(int64_t dersId, int sutun, int satir, const SinifData& sinif);
    std::vector<KagitPtr> hucreKagitlari(int64_t dersId, int sutun, int satir, const SinifData& sinif) const;

    // `v` rounded at the `basamak` decimals it is written with.
    double deger(double v, int basamak) const;

private:
    QCoro::Task<void> _icerik();
};

}
