#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/basarili_ogrenciler/basarili_ogrenciler_rapor.h"

#include <QWidget>

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::derece_yapanlar {

using basarili_ogrenciler::SinifData;

// Base font size of the font-size type: 28 for large, 24 for normal, 16 for every other.
double dereceYapanlarFontSize(int fontSizeType);

// The best N students of each class with a numbered badge, on screen and as its own PDF.
class DereceYapanlarRapor : public MorvenaRaporBase {
public:
    explicit DereceYapanlarRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    basarili_ogrenciler::BasariliOgrencilerDataServis dataServis;
    std::vector<SinifData> siniflar;

    int64_t ayarGrupId() const override { return 38; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_derece_yapanlar"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::ozel; }
    bool isExcelDestekli() const override { return false; }
    bool isTextDestekli() const override { return false; }
    bool isCsvDestekli() const override { return false; }
    bool isTemaAyariDestekli() const override { return false; }
    bool isFontSizeAyariDestekli() const override { return false; }
    int ogrenciSayisi() const { return int(getAyarInt(1, 3)); }
    void setOgrenciSayisi(int v) { setAyarInt(1, v); }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;
    QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType tur) override;

private:
    QCoro::Task<void> _icerik();
};

// One class on screen: exam name in red, the class name, then the numbered entries.
class DereceYapanlarWidget : public QWidget {
    Q_OBJECT
public:
    DereceYapanlarWidget(const SinifData& sinif, const DereceYapanlarRapor& rapor, QWidget* ebeveyn = nullptr);
    QStringList satirlar;
};

class DereceYapanlarPdfOlusturucu : public PdfOlusturucuBase {
public:
    static constexpr uint32_t kirmizi = 0xFFF44336;

    DereceYapanlarPdfOlusturucu(DokumanTema tema, int dokumanYonType, std::optional<QByteArray> fontData,
                                int fontSizeType, int marginType, int ogrenciSayisi, QString sinavAd,
                                std::vector<SinifData> siniflar);
    QList<PdfBlok> icerik() override;
    double _getFontSize() const { return dereceYapanlarFontSize(fontSizeType); }

    std::vector<SinifData> siniflar;
    QString sinavAd;
    int ogrenciSayisi;
};

}
