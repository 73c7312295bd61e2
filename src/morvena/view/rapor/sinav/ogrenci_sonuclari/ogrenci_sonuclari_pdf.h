#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <optional>
#include <vector>

namespace sinav::ogrenci_sonuclari {

// The printed report card: one card per student, each from a new page.
class OgrenciSonuclariPdf : public PdfOlusturucuBase {
public:
    OgrenciSonuclariPdf(int harfSayisi, DokumanTema tema, int dokumanYonType, std::optional<QByteArray> fontData,
                        int fontSizeType, QString headerSag, QString headerSol, bool isCevaplarGoster,
                        bool isGrafikGoster, bool isKazanimAnalizGoster, bool isKazanimGoster, int marginType,
                        int ondalik, const OptikFormEntity& optikForm, const std::vector<SinifData>& siniflar,
                        std::optional<QByteArray> optikFormResmi = std::nullopt);

    QList<PdfBlok> icerik() override;

    // Block gap and chart height: 20 and 120 for six tests or more or AYT, else 40 and 160.
    static std::pair<double, double> aralikVeGrafik(const std::vector<SinifData>& siniflar, int64_t sinavTuru);

    static constexpr uint32_t kBaslikRenk = 0xFF607D8B;
    static constexpr uint32_t kYanlisRenk = 0xFFF44336;
    static constexpr uint32_t kDogruRenk = 0xFF4CAF50;

private:
    QList<PdfBlok> _kart(const OgrenciData& o, double aralik, double grafik) const;
    PdfBlok _bilgiSatiri(const QStringList& basliklar, const QStringList& degerler) const;
    PdfBlok _grafik(const OgrenciData& o, double yukseklik) const;
    QString _sayi(double v) const;
    QString _kisalt(const QString& s) const;

    int _harf;
    bool _cevaplar, _grafikVar, _kazanimAnaliz, _kazanim;
    int _ondalik;
    const OptikFormEntity& _form;
    const std::vector<SinifData>& _siniflar;
    std::optional<QByteArray> _resim;
};

}
