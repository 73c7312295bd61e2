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

std::optional<QList<QSizeF>> PdfSayfaHelper::sayfaBoyutlari(const QByteArray& pdf)
{
    try {
        QPDF belge;
        if (!pdfAc(belge, pdf))
            return std::nullopt;
        QList<QSizeF> l;
        for (QPDFPageObjectHelper& s : QPDFPageDocumentHelper(belge).getAllPages()) {
            const QPDFObjectHandle::Rectangle r = s.getMediaBox().getArrayAsRectangle();
            QSizeF boyut(std::abs(r.urx - r.llx), std::abs(r.ury - r.lly));
            QPDFObjectHandle donus = s.getAttribute("/Rotate", false);
            if (donus.isInteger() && (donus.getIntValueAsInt() / 90) % 2 != 0)
                boyut.transpose();
            l.append(boyut);
        }
        return l;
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
