#pragma once

// Pages of a PDF read and cut with a PDF library: the pages are copied as they are (content
// streams, fonts and images byte for byte), never drawn again.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSizeF>

#include <optional>

class PdfSayfaHelper {
public:
    // The number of pages; nothing when the bytes are no readable PDF.
    static std::optional<int> sayfaSayisi(const QByteArray& pdf);
    // The size of each page in points as it lies on the sheet (its media box, turned by its
    // rotation); nothing when the bytes are no readable PDF.
    static std::optional<QList<QSizeF>> sayfaBoyutlari(const QByteArray& pdf);

    // A PDF of only the pages in `araliklar` (1-based, inclusive), in their order. Nothing when
    // the bytes are no readable PDF or a range lies outside the document.
    static std::optional<QByteArray> sayfalariAl(const QByteArray& pdf, const QList<QPair<int, int>>& araliklar);
};
