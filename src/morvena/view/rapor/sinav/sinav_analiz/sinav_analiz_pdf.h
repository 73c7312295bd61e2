#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data.h"
#include "morvena/view/rapor/sinav/sinav_analiz/_hesap/sinav_analiz_data.h"

#include <QMap>

#include <map>
#include <vector>

class Dil;
class DilGenel;

namespace sinav::sinav_analiz {

// One class of the document and a copy of its table.
struct SinavAnalizData {
    SinavAnalizSinifData sinifData;
    TabloData tablo;
};

// What the page builder shows besides the tables.
struct SinavAnalizPdfBayraklar {
    bool grafik = true;
    bool kazanim = true;
    bool basariAraligi = false;
    bool istatistik = true;
    bool yuzde = false;
};

// The printed analysis, per class: its table, then as chosen the percentage chart, the
// outcomes per question, the success-range table and the score statistics; a page break
// between classes. Serves the exam analysis and the open-ended analysis alike.
class SinavAnalizPdf : public PdfOlusturucuBase {
public:
    static constexpr uint32_t kEtiketRenk = 0xFF607D8B;
    static constexpr uint32_t kCubukDolgu = 0xFFC8E6C9;
    static constexpr uint32_t kCubukKenar = 0xFF4CAF50;

    SinavAnalizPdf(int fontSizeType, int dokumanYonType, std::optional<QByteArray> fontData, int marginType,
                   DokumanTema tema, const QString& headerSol, const QString& headerSag,
                   std::vector<SinavAnalizData> siniflar, SinavAnalizPdfBayraklar bayraklar,
                   std::map<int64_t, QString> kazanimlar, QMap<QString, istatistik::SinifData> istatistikler);

    QList<PdfBlok> icerik() override;
    PdfBlok getGrafik(const SinavAnalizSinifData& sinif);
    PdfBlok getKazanimlar() const;
    PdfBlok getBasariDurumuTablo(const SinavAnalizSinifData& sinif) const;
    PdfBlok getIstatistikler(const istatistik::IstatistikData& i) const;

    PdfYaziStili etiketStil;
    PdfYaziStili degerStil;
    std::vector<SinavAnalizData> siniflar;
    const DilGenel& dilGenel;
    const Dil& dil;
    SinavAnalizPdfBayraklar bayraklar;
    std::map<int64_t, QString> kazanimlar;
    QMap<QString, istatistik::SinifData> istatistikler;

private:
    // A table of the outcome and range blocks: bold 10-pt header, 10-pt cells, columns sharing
    // the width by `oranlar`.
    PdfBlok::Tablo _kucukTablo(QList<QStringList> satirlar, QMap<int, Qt::Alignment> hizalamalar,
                               QList<double> oranlar) const;
};

}
