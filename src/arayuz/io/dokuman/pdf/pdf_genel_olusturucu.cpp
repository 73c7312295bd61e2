/*
 * Turns a report's data into blocks: the tables first, a page end between each two, then the chart
 * images. The constructor passes the page settings to the base and may turn a portrait document to
 * landscape before icerik runs, so the content is measured with the final width.
 */
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"

// The base is initialised first and copies its values from d, so the later move into data takes
// nothing away from it.
PdfGenelOlusturucu::PdfGenelOlusturucu(DokumanData d)
    : PdfOlusturucuBase(d.fontSizeType, d.dokumanYonType, d.fontData, true, d.marginType, d.dokumanTema,
                        {d.headerSol, d.headerSag, d.isRtl, d.sayfaYazi}),
      data(std::move(d))
{
    // A report's tables may turn the pages: a table wider than a portrait page is printed across.
    if (data.tablolar) {
        QList<QList<QStringList>> tablolar;
        for (const TabloData& t : *data.tablolar)
            tablolar.append(t.satirlar);
        genisTablodaYatayaDon(tablolar);
    }
}

QList<PdfBlok> PdfGenelOlusturucu::icerik()
{
    QList<PdfBlok> bloklar;
    if (data.tablolar) {
        for (int i = 0; i < data.tablolar->size(); ++i) {
            bloklar += getTabloFromTabloData((*data.tablolar)[i]);
            if (i + 1 < data.tablolar->size())
                bloklar.append(PdfBlok::sayfaSonu());
        }
    }
    if (data.grafikResimleri) {
        for (const auto& r : *data.grafikResimleri) {
            bloklar.append(_getGrafik(r));
            bloklar.append(PdfBlok::bosluk(10));
        }
    }
    return bloklar;
}

PdfBlok PdfGenelOlusturucu::_getGrafik(const QByteArray& resim)
{
    // The box is 10 points short of the content height: with the 10-point gap that icerik adds,
    // one chart fills a page and the next starts a new one.
    return PdfBlok::resim(resim, QSizeF(yazilabilirGenislik(), icerikYukseklik() - 10), false, Qt::AlignHCenter);
}
