#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinavlar/gelisim/_hesap/gelisim_data_servis.h"
#include "morvena/view/rapor/sinavlar/gelisim/helper/gelisim_pdf_olusturucu_base.h"

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace sinavlar::gelisim {

// What the class and the student progress reports share: settings, data, the value text of a
// cell and the PDF export of their own documents.
class GelisimRaporBase : public MorvenaRaporBase {
public:
    explicit GelisimRaporBase(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);

    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    GelisimDataServis gelisimDataServis;
    // The groups of the last run.
    std::vector<SinifData> siniflar;

    GorunumType gorunumType() const override { return GorunumType::tablo; }
    QString getRaporlananAd() const override;
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;
    QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType tur) override;

    virtual std::vector<TabloData> getTablolar(const std::vector<SinifData>& siniflar) const = 0;

    // Setting 1 letters of course names, setting 2 where the PDF lists the exam names.
    int harfSayisi() const { return int(getAyarInt(1, 3)); }
    void setHarfSayisi(int v) { setAyarInt(1, v); }
    int sinavAdiGorunum() const { return int(getAyarInt(2, 2)); }
    void setSinavAdiGorunum(int v) { setAyarInt(2, v); }

    // A net, or in percent mode 100 x net / questions, as the cell text of the settings.
    QString degerYazi(double net, double soru) const;
    QString degerYazi(double deger) const;
    GelisimPdfAyarlari pdfAyarlari(QByteArray yukariOk, QByteArray asagiOk) const;
    // The document of some groups, laid out with the current settings.
    virtual PdfDokuman getPdfDokuman(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar,
                                     std::optional<QByteArray> font) const = 0;
    // The file names of an export: the base name alone, or one per group when -5 is on; safe
    // and distinct.
    QStringList dosyaAdlari() const;

protected:
    virtual bool isOgrenciRaporu() const = 0;

private:
    QCoro::Task<void> _icerik();
};

// One table per class group, a row per student, a column per compared exam.
class SinifGelisimRapor : public GelisimRaporBase {
public:
    using GelisimRaporBase::GelisimRaporBase;

    int64_t ayarGrupId() const override { return 47; }
    QString logDetayliAd() const override { return QStringLiteral("sinavlar_gelisim_sinif"); }
    QString raporAd() const override;
    std::vector<TabloData> getTablolar(const std::vector<SinifData>& siniflar) const override;
    TabloData getTablo(const SinifData& sinif) const;
    PdfDokuman getPdfDokuman(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar,
                             std::optional<QByteArray> font) const override;

protected:
    bool isOgrenciRaporu() const override { return false; }
};

// One table per student, a row per course, a column per exam the student sat.
class OgrenciGelisimRapor : public GelisimRaporBase {
public:
    using GelisimRaporBase::GelisimRaporBase;

    int64_t ayarGrupId() const override { return 48; }
    QString logDetayliAd() const override { return QStringLiteral("sinavlar_gelisim_ogrenci"); }
    QString raporAd() const override;
    std::vector<TabloData> getTablolar(const std::vector<SinifData>& siniflar) const override;
    TabloData getTablo(const OgrenciData& ogrenci) const;
    PdfDokuman getPdfDokuman(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar,
                             std::optional<QByteArray> font) const override;

protected:
    bool isOgrenciRaporu() const override { return true; }
};

}
