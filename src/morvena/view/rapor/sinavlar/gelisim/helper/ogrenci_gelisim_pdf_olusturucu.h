#pragma once

#include "morvena/view/rapor/sinavlar/gelisim/helper/gelisim_pdf_olusturucu_base.h"

namespace sinavlar::gelisim {

// The student progress document: per student two information rows, a table of the courses
// over the exams sat with trends and exam totals, the chart of the totals and, by the setting,
// the exam names.
class OgrenciGelisimPdfOlusturucu : public GelisimPdfOlusturucuBase {
public:
    OgrenciGelisimPdfOlusturucu(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar, int fontSizeType,
                                int dokumanYonType, std::optional<QByteArray> fontData, int marginType, DokumanTema tema);

    QList<GelisimPdfParca> parcalar() const override;
    QStringList getBilgiSatir1Baslik() const;
    QStringList getBilgiSatir1Bilgi(const OgrenciData& ogrenci) const;
    QStringList getBilgiSatir2Baslik() const;
    QStringList getBilgiSatir2Bilgi(const OgrenciData& ogrenci) const;
    PdfBlok::HucreTablo getDersTablo(const OgrenciData& ogrenci) const;
    GelisimGrafikData getGrafik(const OgrenciData& ogrenci) const;

    // The name as the settings show it.
    QString gizliAd(const OgrenciData& ogrenci) const;
};

}
