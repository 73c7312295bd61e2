#include "runner/eklenti/yazdirma/pdf_sayfa_helper.h"

// qpdf's old shared-pointer type is not used here.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <exception>

namespace {

// qpdf keeps a pointer to the bytes while the document lives: `pdf` must outlive `belge`.
bool pdfAc(QPDF& belge, const QByteArray& pdf)
{
    if (pdf.isEmpty())
        return false;
    belge.setSuppressWarnings(true);
    belge.processMemoryFile("belge.pdf", pdf.constData(), size_t(pdf.size()));
    return true;
}

}

std::optional<int> PdfSayfaHelper::sayfaSayisi(const QByteArray& pdf)
{
    try {
        QPDF belge;
        if (!pdfAc(belge, pdf))
            return std::nullopt;
        return int(QPDFPageDocumentHelper(belge).getAllPages().size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// The media box of the page at one end of the tree (the first or the last), the nearest node
// above it giving it when the page has none.
std::optional<QSizeF> ucSayfaBoyutu(QPDFObjectHandle dugum, bool son)
{
    std::optional<QPDFObjectHandle::Rectangle> kutu;
    // A tree deeper than this is no page tree (or loops).
    for (int derinlik = 0; derinlik < 64 && dugum.isDictionary(); ++derinlik) {
        if (dugum.getKey("/MediaBox").isRectangle())
            kutu = dugum.getKey("/MediaBox").getArrayAsRectangle();
        QPDFObjectHandle cocuklar = dugum.getKey("/Kids");
        if (!cocuklar.isArray()) {
            if (!kutu)
                return std::nullopt;
            return QSizeF(std::abs(kutu->urx - kutu->llx), std::abs(kutu->ury - kutu->lly));
        }
        const int adet = cocuklar.getArrayNItems();
        if (adet <= 0)
            return std::nullopt;
        dugum = cocuklar.getArrayItem(son ? adet - 1 : 0);
    }
    return std::nullopt;
}

}

std::optional<PdfSayfaHelper::Ozet> PdfSayfaHelper::ozet(const QByteArray& pdf)
{
    try {
        QPDF belge;
        if (!pdfAc(belge, pdf))
            return std::nullopt;
        QPDFObjectHandle agac = belge.getRoot().getKey("/Pages");
        if (!agac.isDictionary() || !agac.getKey("/Count").isInteger())
            return std::nullopt;
        Ozet o;
        o.sayfaSayisi = agac.getKey("/Count").getIntValueAsInt();
        const auto ilk = ucSayfaBoyutu(agac, false);
        const auto son = ucSayfaBoyutu(agac, true);
        if (o.sayfaSayisi < 1 || !ilk || !son)
            return std::nullopt;
        o.ilkSayfa = *ilk;
        o.sonSayfa = *son;
        return o;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> PdfSayfaHelper::sayfalariAl(const QByteArray& pdf, const QList<QPair<int, int>>& araliklar)
{
    try {
        QPDF kaynak;
        if (!pdfAc(kaynak, pdf))
            return std::nullopt;
        const auto sayfalar = QPDFPageDocumentHelper(kaynak).getAllPages();
        QPDF hedef;
        hedef.emptyPDF();
        QPDFPageDocumentHelper hedefSayfalar(hedef);
        for (const auto& [ilk, son] : araliklar) {
            if (ilk < 1 || son < ilk || son > int(sayfalar.size()))
                return std::nullopt;
            for (int i = ilk; i <= son; ++i)
                hedefSayfalar.addPage(sayfalar[size_t(i - 1)], false);
        }
        if (hedefSayfalar.getAllPages().empty())
            return std::nullopt;
        QPDFWriter yazar(hedef);
        yazar.setOutputMemory();
        // Streams go out as they came in: no page's drawing is decoded or compressed again.
        yazar.setDecodeLevel(qpdf_dl_none);
        yazar.setCompressStreams(false);
        yazar.write();
        const auto tampon = yazar.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(tampon->getBuffer()), qsizetype(tampon->getSize()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
