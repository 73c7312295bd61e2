#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data.h"

#include <vector>

class Dil;
class DilGenel;

namespace sinav::istatistik {

// The statistics PDF: one block of labelled boxes per record, a page break between blocks.
// Numbers keep the stored values in their shortest form; no decimals or negative rule applies.
class IstatistikPdfOlusturucu : public PdfOlusturucuBase {
public:
    IstatistikPdfOlusturucu(DokumanTema tema, int dokumanYonType, std::optional<QByteArray> fontData, int fontSizeType,
                            const QString& headerSag, const QString& headerSol, std::vector<IstatistikData> istatistikler,
                            int marginType);

    QList<PdfBlok> icerik() override;
    PdfBlok _aded(const QString& etiket, const QString& deger, uint32_t renk) const;

    // The shortest text that reads back as the same double, a whole number with one decimal
    // (45.0), in the language's digits.
    static QString sayiYaz(double v);
    // Course, a blank (when the course is named) and class.
    static QString baslik(const IstatistikData& i);
    // The count box's label, the number of papers, each word capitalised in every language
    // (also in English, whose headings otherwise read in sentence case).
    static QString adetEtiketi();
    // Twice the base size of the font-size type: 20, 16, 24, 14, 28; 24 for any other.
    double degerBoyut() const;
    double etiketBoyut() const { return degerBoyut() / 2; }

    const DilGenel& dilGenel;
    const Dil& dil;
    std::vector<IstatistikData> istatistikler;
};

}
