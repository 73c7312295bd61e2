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
    // What the print dialog and the job need of a document, read from its page tree without
    // visiting every page: the page count, and the sizes in points of the media boxes of the
    // first and the last page (inherited ones included), either way up.
    struct Ozet {
        int sayfaSayisi = 0;
        QSizeF ilkSayfa{};
        QSizeF sonSayfa{};
    };
    // Nothing when the bytes are no readable PDF or hold no page.
    static std::optional<Ozet> ozet(const QByteArray& pdf);

    // A PDF of only the pages in `araliklar` (1-based, inclusive), in their order. Nothing when
    // the bytes are no readable PDF or a range lies outside the document.
    static std::optional<QByteArray> sayfalariAl(const QByteArray& pdf, const QList<QPair<int, int>>& araliklar);
};
