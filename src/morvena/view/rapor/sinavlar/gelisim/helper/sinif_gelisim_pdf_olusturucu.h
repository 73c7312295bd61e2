#pragma once

#include "morvena/view/rapor/sinavlar/gelisim/helper/gelisim_pdf_olusturucu_base.h"

namespace sinavlar::gelisim {

// The class progress document: per group its title, a table of students over the exams with
// trends and the class means, the chart of the means and, by the setting, the exam names.
class SinifGelisimPdfOlusturucu : public GelisimPdfOlusturucuBase {
public:
    SinifGelisimPdfOlusturucu(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar, int fontSizeType,
                              int dokumanYonType, std::optional<QByteArray> fontData, int marginType, DokumanTema tema);

    QList<GelisimPdfParca> parcalar() const override;
    PdfBlok::HucreTablo getDersTablo(const SinifData& sinif) const;
    GelisimGrafikData getGrafik(const SinifData& sinif) const;
};

}
