#pragma once

#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/sinav_analiz/_hesap/sinav_analiz_servis.h"
#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_pdf.h"

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::sinav_analiz {

// What the exam analysis and the open-ended analysis share: one table per class of every
// student's points per question, his total and, when own setting 4 is 0, his success range,
// closed by the class's averages and percentages; and their own PDF. Own settings: 1 chart,
// 2 outcomes, 3 statistics, 4 success ranges (0 shows; 4 defaults to hidden).
class SinavAnalizRaporBase : public MorvenaRaporBase {
public:
    explicit SinavAnalizRaporBase(std::shared_ptr<KagitServis> kagitServis);

    std::vector<SinavAnalizSinifData> siniflar;
    SinavAnalizServis dataServis;
    std::shared_ptr<KagitServis> kagitServis;

    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    int yuzdeGorunumTypeVarsayilan() const override { return 1; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    AyarWidgetListe getOzelAyarlar() override;
    QCoro::Task<void> setIcerik() override;
    QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType tur) override;

    bool isGrafikGoster() const { return getAyarInt(1, 0) == 0; }
    bool isKazanimGoster() const { return getAyarInt(2, 0) == 0; }
    bool isIstatistikGoster() const { return getAyarInt(3, 0) == 0; }
    bool isBasariAraligiGoster() const { return getAyarInt(4, 1) == 0; }

    std::vector<TabloData> _getTablolar(const std::vector<SinavAnalizSinifData>& l) const;
    TabloData getTablo(const SinavAnalizSinifData& sinif) const;
    void setTabloOrtalamalar(TabloData& t, const SinavAnalizSinifData& sinif) const;
    // The page builder's document of the given classes, with the outcome and statistics maps.
    PdfDokuman dokuman(const std::vector<SinavAnalizSinifData>& l, std::optional<QByteArray> font,
                       const std::map<int64_t, QString>& kazanimlar,
                       const std::vector<istatistik::DersData>& istatistikDersler) const;

protected:
    // The open-ended analysis recomputes only when its files are made.
    virtual bool isDegisinceYenilenir() const { return true; }
    // Its own PDF on every output, whatever the PDF setting says, and without classes too; else
    // only with the PDF setting on and classes to print.
    virtual bool isKendiPdfHerZaman() const { return false; }

private:
    QCoro::Task<void> _icerik();
};

// The exam analysis of the per-exam report menu.
class SinavAnalizRapor final : public SinavAnalizRaporBase {
public:
    using SinavAnalizRaporBase::SinavAnalizRaporBase;
    int64_t ayarGrupId() const override { return 56; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_analiz"); }
    QString raporAd() const override;
};

}
