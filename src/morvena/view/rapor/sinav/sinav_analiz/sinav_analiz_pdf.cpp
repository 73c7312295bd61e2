/*
 * Lays out the printed analysis as a flat list of PDF blocks, class by class. The constructor
 * takes finished tables and figures and has the page direction settled; icerik then walks the
 * classes and appends each table, followed by the blocks the flags ask for. The chart is recorded
 * as a vector drawing, the outcome and range tables share one small-table helper, and the
 * statistics block is built from rows of text.
 */
#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_pdf.h"

#include "arayuz/core/yon_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/dokuman/pdf/pdf_font.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/sinav/istatistik/istatistik_pdf_olusturucu.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPicture>

#include <algorithm>

namespace sinav::sinav_analiz {

namespace {
// Built by a function because the options are needed as an argument of the base constructor,
// before the body of the derived one can run. Fields other than the two headers keep their
// defaults.
PdfOlusturucuSecenekler sinavAnalizPdfSecenekler(const QString& sol, const QString& sag)
{
    PdfOlusturucuSecenekler s;
    s.headerSol = sol;
    s.headerSag = sag;
    return s;
}
}

SinavAnalizPdf::SinavAnalizPdf(int fontSize, int yon, std::optional<QByteArray> font, int margin, DokumanTema tema,
                               const QString& headerSol, const QString& headerSag, std::vector<SinavAnalizData> l,
                               SinavAnalizPdfBayraklar b, std::map<int64_t, QString> k,
                               QMap<QString, istatistik::SinifData> ist)
    : PdfOlusturucuBase(fontSize, yon, std::move(font), false, margin, tema,
                        sinavAnalizPdfSecenekler(headerSol, headerSag)),
      siniflar(std::move(l)), dilGenel(DilGenel::inst()), dil(Dil::inst()), bayraklar(b), kazanimlar(std::move(k)),
      istatistikler(std::move(ist))
{
    etiketStil.boyut = 11;
    etiketStil.renk = kEtiketRenk;
    degerStil.boyut = 14;
    // A class table of many questions prints across the page.
    QList<QList<QStringList>> tablolar;
    // Reads the member, since the parameter l has already been moved from. The rows of every class
    // are handed over in one call.
    for (const SinavAnalizData& s : siniflar)
        tablolar.append(s.tablo.satirlar);
    genisTablodaYatayaDon(tablolar);
}

// The order of the blocks is fixed and each optional one brings the gap before it, so switching a
// block off leaves no stray space. No classes give an empty list.
QList<PdfBlok> SinavAnalizPdf::icerik()
{
    QList<PdfBlok> bloklar;
    for (size_t i = 0; i < siniflar.size(); ++i) {
        const SinavAnalizData& s = siniflar[i];
        bloklar << getTabloFromTabloData(s.tablo);
        if (bayraklar.grafik)
            bloklar << PdfBlok::bosluk(40) << getGrafik(s.sinifData);
        if (bayraklar.kazanim)
            bloklar << PdfBlok::bosluk(30) << getKazanimlar();
        if (bayraklar.basariAraligi)
            bloklar << PdfBlok::bosluk(30) << getBasariDurumuTablo(s.sinifData);
        if (bayraklar.istatistik) {
            // A class without a name is looked up under the empty string, the key
            // SinavAnalizRaporBase::dokuman stores it under. A name missing from the map just
            // drops the block.
            const auto it = istatistikler.constFind(s.sinifData.sinifAd.value_or(QString()));
            if (it != istatistikler.constEnd())
                bloklar << PdfBlok::bosluk(30) << getIstatistikler(it->istatistik);
        }
        if (i + 1 < siniflar.size())
            bloklar << PdfBlok::sayfaSonu();
    }
    return bloklar;
}

// Records the chart in a QPicture with y growing downwards, so a percentage v lies at plotY +
// plotH * (1 - v / 100). With the sizes below plotH is 160 - 22 - 16 = 122, and 40 % lies at 22 +
// 122 * 0.6 = 95.2.
PdfBlok SinavAnalizPdf::getGrafik(const SinavAnalizSinifData& sinif)
{
    const double genislik = yazilabilirGenislik();
    const double yukseklik = 160;
    const double sol = 34;      // the value labels
    const double ust = 22;      // the legend above the plot
    const double alt = 16;      // the question labels
    const double kenar = 30;    // either end of the horizontal axis
    const double plotY = ust;
    const double plotH = yukseklik - ust - alt;
    const double x0 = sol + kenar;
    const double x1 = genislik - kenar;
    QPicture resim;
    {
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f;
        f.setFamilies(PdfFont::aileler(fontAilesi()));
        f.setPixelSize(8);
        p.setFont(f);
        p.setPen(QPen(QColor(0xFF9E9E9E), 0.5));
        for (int v = 0; v <= 100; v += 20) {
            const double y = plotY + plotH * (1.0 - v / 100.0);
            p.drawLine(QPointF(sol, y), QPointF(genislik, y));
            p.setPen(Qt::black);
            p.drawText(QRectF(0, y - 6, sol - 3, 12), Qt::AlignRight | Qt::AlignVCenter,
                       YonHelper::ressamaGore(p, QStringLiteral("% ") + QString::number(v)));
            p.setPen(QPen(QColor(0xFF9E9E9E), 0.5));
        }
        p.setPen(QPen(Qt::black, 0.8));
        p.drawLine(QPointF(sol, plotY + plotH), QPointF(genislik, plotY + plotH));
        p.drawLine(QPointF(sol, plotY), QPointF(sol, plotY + plotH));
        const int n = int(sinif.soruYuzdeleri.size());
        // The first and last bars sit on x0 and x1, so n questions have n - 1 gaps; a single
        // question has none and would divide by zero. At a width of 500, 20 questions give (470 -
        // 64) / 19, about 21.4, and bars of 12.8; the clamp keeps bars between 2 and 24 when
        // questions are very many or few.
        const double adim = n > 1 ? (x1 - x0) / double(n - 1) : 0;
        const double cubuk = std::clamp(n > 1 ? adim * 0.6 : 20.0, 2.0, 24.0);
        int i = 0;
        for (const auto& [soru, yuzde] : sinif.soruYuzdeleri) {
            // Placed by position in the map, not by question number, so questions 1, 3 and 7 stand
            // evenly spaced.
            const double x = n > 1 ? x0 + adim * i : (x0 + x1) / 2;
            // Clamped so that a percentage outside 0 to 100 cannot draw past the plot; 50 gives a
            // bar of 61.
            const double h = plotH * std::clamp(double(yuzde), 0.0, 100.0) / 100.0;
            p.setPen(QPen(QColor::fromRgba(kCubukKenar), 1));
            p.setBrush(QColor::fromRgba(kCubukDolgu));
            p.drawRect(QRectF(x - cubuk / 2, plotY + plotH - h, cubuk, h));
            p.setPen(Qt::black);
            p.drawLine(QPointF(x, plotY + plotH), QPointF(x, plotY + plotH + 3));
            p.drawText(QRectF(x - 15, plotY + plotH + 3, 30, alt - 3), Qt::AlignHCenter | Qt::AlignTop,
                       YonHelper::ressamaGore(p, QString::number(soru)));
            ++i;
        }
        // The legend towards the left, just above the plot.
        const QString yazi = dilGenel.yuzde();
        const double lx = sol + (genislik - sol) * 0.15;
        // The swatch takes 5 to 23 from the left edge and the text starts at 28, so a box of text
        // width + 34 leaves 6 after it.
        const QRectF kutu(lx, 2, 18 + 6 + p.fontMetrics().horizontalAdvance(yazi) + 10, ust - 6);
        p.setPen(QPen(Qt::black, 0.5));
        p.setBrush(Qt::white);
        p.drawRect(kutu);
        p.setPen(QPen(QColor::fromRgba(kCubukKenar), 1));
        p.setBrush(QColor::fromRgba(kCubukDolgu));
        p.drawRect(QRectF(kutu.left() + 5, kutu.top() + 4, 18, kutu.height() - 8));
        p.setPen(Qt::black);
        p.drawText(QRectF(kutu.left() + 28, kutu.top(), kutu.width() - 28, kutu.height()), Qt::AlignVCenter,
                   YonHelper::ressamaGore(p, yazi));
    }
    // The whole box, not the extent of the ink, is what the page scales into place.
    resim.setBoundingRect(QRect(0, 0, int(genislik), int(yukseklik)));
    return PdfBlok::cizim(resim, QSizeF(genislik, yukseklik));
}

// Mirrors the table for right-to-left output: rows, alignments and width shares are all reversed
// and must stay in step, or a column would take another's width. In the range table the shares 2,
// 1, 1 become 1, 1, 2 and the left-aligned column 0 becomes the right-aligned column 2.
PdfBlok::Tablo SinavAnalizPdf::_kucukTablo(QList<QStringList> satirlar, QMap<int, Qt::Alignment> hizalamalar,
                                           QList<double> oranlar) const
{
    PdfBlok::Tablo t;
    if (isRtl) {
        std::reverse(oranlar.begin(), oranlar.end());
        for (QStringList& s : satirlar)
            std::reverse(s.begin(), s.end());
        QMap<int, Qt::Alignment> ters;
        const int n = satirlar.isEmpty() ? 0 : int(satirlar.front().size());
        for (auto it = hizalamalar.cbegin(); it != hizalamalar.cend(); ++it) {
            Qt::Alignment h = it.value();
            // Only the horizontal flag is swapped; centred columns and the vertical flag pass
            // through unchanged.
            if (h & Qt::AlignLeft)
                h = (h & ~Qt::AlignLeft) | Qt::AlignRight;
            ters[n - 1 - it.key()] = h;
        }
        hizalamalar = ters;
    }
    t.satirlar = std::move(satirlar);
    t.hizalamalar = std::move(hizalamalar);
    t.sutunOranlari = std::move(oranlar);
    t.hucreBosluk = PdfBosluk{5, 2, 5, 2};
    t.baslikStil.boyut = 10;
    t.baslikStil.kalin = true;
    t.govdeStil.boyut = 10;
    t.cerceve = 0.5;
    t.rtl = isRtl;
    return t;
}

PdfBlok SinavAnalizPdf::getKazanimlar() const
{
    QList<QStringList> satirlar{{dil.soru(), dil.kazanim()}};
    for (const auto& [soru, ad] : kazanimlar)
        satirlar.append({SayiExtension::toStringDil(soru), ad});
    return PdfBlok::tablo(_kucukTablo(satirlar, {{0, Qt::AlignHCenter | Qt::AlignVCenter}, {1, Qt::AlignLeft | Qt::AlignVCenter}},
                                      {1, 8}));
}

PdfBlok SinavAnalizPdf::getBasariDurumuTablo(const SinavAnalizSinifData& sinif) const
{
    QList<QStringList> satirlar{{dil.basariAraligi(), dilGenel.adet(), dilGenel.yuzde()}};
    for (const QStringList& s : sinif.getBasariAraligiTablo(bayraklar.yuzde))
        satirlar.append(s);
    return PdfBlok::tablo(_kucukTablo(satirlar,
                                      {{0, Qt::AlignLeft | Qt::AlignVCenter},
                                       {1, Qt::AlignHCenter | Qt::AlignVCenter},
                                       {2, Qt::AlignHCenter | Qt::AlignVCenter}},
                                      {2, 1, 1}));
}

// Three pairs of rows, labels above values. satir reverses both rows of a pair in right-to-left
// output, so a value stays under its label.
PdfBlok SinavAnalizPdf::getIstatistikler(const istatistik::IstatistikData& i) const
{
    using istatistik::IstatistikPdfOlusturucu;
    auto yaz = [](double v) { return IstatistikPdfOlusturucu::sayiYaz(v); };
    auto satir = [&](QStringList metinler, const PdfYaziStili& stil) {
        if (isRtl)
            std::reverse(metinler.begin(), metinler.end());
        QList<QList<PdfBlok>> sutunlar;
        for (const QString& m : metinler)
            sutunlar.append({PdfBlok::metin(m, stil, Qt::AlignHCenter)});
        return PdfBlok::satir(sutunlar, {1, 1, 1});
    };
    QList<PdfBlok> l;
    l << satir({dilGenel.itemSayisi(dilGenel.ogrenci()), dilGenel.enDusukPuan(), dilGenel.enYuksekPuan()}, etiketStil)
      << satir({SayiExtension::toStringDil(i.adet), yaz(i.min), yaz(i.max)}, degerStil) << PdfBlok::bosluk(20);
    l << satir({dilGenel.aritmetikOrtalama(), dilGenel.medyan(), dilGenel.mod()}, etiketStil)
      << satir({yaz(i.ortalama), yaz(i.medyan), i.mod()}, degerStil) << PdfBlok::bosluk(20);
    // Two figures are derived here: quartiles of 40 and 75 give 35, a lowest score of 20 and a
    // highest of 95 give 75.
    l << satir({dilGenel.standartSapma(), dilGenel.ceyreklerAcikligi(), dilGenel.ranj()}, etiketStil)
      << satir({yaz(i.sapma), yaz(i.ustCeyrek - i.altCeyrek), yaz(i.max - i.min)}, degerStil);
    return PdfBlok::kutu(l);
}

}
