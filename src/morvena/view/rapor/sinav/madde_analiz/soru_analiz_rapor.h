#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"

#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <memory>
#include <vector>

class KazanimServis;

namespace sinav::madde_analiz {

// The paper search of a tapped cell shared by the item analyses: the papers of the table's
// course (and class) in the chosen booklet, each with its answer to the tapped question.
struct MaddeAnalizKagitYanit {
    KagitPtr kagit;
    const YanitData* yanit = nullptr;       // none: the paper has no answer record for it
    std::optional<CevapAnahtariKume> kume;  // the key set of the question in the paper's booklet
    bool isSayisal = false;
    int64_t secenekSayisi = -1;             // option characters of the course's area, -1 without one
};
std::vector<MaddeAnalizKagitYanit> maddeAnalizKagitYanitlari(const KagitServis& kagitServis, int64_t dersId,
                                                             int64_t soruNo, const std::optional<QString>& sinif,
                                                             int64_t kitapcik);
// Opens the report-opened paper list with the papers, or warns that there is none.
void maddeAnalizKagitlariGoster(const KagitServis& kagitServis, const std::vector<KagitPtr>& kagitlar);
// The chart of one course and class the item analyses share: the question numbers along the
// bottom (the first, the last and every 4th), the correct, wrong and blank series of the data
// type, rounded to the report's decimals; averages give values only with `isOranli`.
GrupData maddeAnalizGrafik(const RaporBase& rapor, QString baslik, const SinifData& sinif,
                           std::optional<double> max, bool isOranli);

// The question analysis of one exam: per course and class a table of each question's correct,
// wrong and blank answers (with its learning outcome when the exam links them), the class
// totals, averages and percentages, and a chart of the same figures.
class SoruAnalizRapor : public MorvenaRaporBase {
public:
    explicit SoruAnalizRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    std::shared_ptr<KazanimServis> kazanimServis;
    bool isKazanimYuklendi = false;
    AnalizServis analizServis;

    int64_t ayarGrupId() const override { return 29; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_analiz_soru"); }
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

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler);
    TabloData getTablo(const SinifData& sinif, const DersData& ders);
    void setTabloOrtalamalar(TabloData& tablo, const SinifData& sinif) const;
    std::vector<GrupData> getGrafikler(const std::vector<DersData>& dersler) const;
    // sutun 0 correct, 1 wrong, 2 blank; any other column (the outcome's -1) warns.
    QCoro::Task<void> hucreninOgrencileriniGoster(int64_t dersId, int sutun, int satir, const SinifData& sinif);
    // The papers a tap on that cell lists.
    std::vector<KagitPtr> hucreKagitlari(int64_t dersId, int sutun, int satir, const SinifData& sinif) const;

    // A value cell: not a number 0, rounded, negatives 0 when asked.
    // `v` rounded at the `basamak` decimals it is written with.
    double deger(double v, int basamak) const;

private:
    QCoro::Task<void> _icerik();
    bool _isKazanimVar = false;
};

}
