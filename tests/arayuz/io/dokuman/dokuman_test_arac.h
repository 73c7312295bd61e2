#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>

// Builds a zip archive in memory from (entry name, content) pairs.
QByteArray zipYap(const QList<std::pair<QString, QByteArray>>& girdiler);
// The content of one archive entry, empty when missing.
QByteArray zipGirdi(const QByteArray& arsiv, const QString& ad);

// The column widths that sheet `sayfa` (from 1, "xl/worksheets/sheetN.xml") sets in its <cols>:
// column (from 0) to width in the format's character units.
QMap<int, double> xlsxSutunGenislikleri(const QByteArray& xlsx, int sayfa);
// Every text of sheet `sayfa` (from 1) that the sheet does not show whole, one line each; empty
// when all show. Each text is measured with the workbook font's metrics (the shipped Carlito, the
// metrics of Calibri, then the program's other faces for what it lacks), laid out by Qt's own
// text engine, and held against the sheet's geometry as a spreadsheet program draws it: a text on
// one line within its column's text area, or running on over empty neighbours on the side its
// alignment leaves open (never a number); a wrapped text, by its lines at the column's width,
// within its row's height. A column with texts is also no wider than its widest text needs (at
// most the 60-unit bound) with some room.
QStringList xlsxKesilenMetinler(const QByteArray& xlsx, int sayfa);

// Poppler's command-line tools over PDF bytes.
int pdfSayfaAdet(const QByteArray& pdf);
// "595.28 x 841.89" as printed by pdfinfo.
QString pdfSayfaBoyut(const QByteArray& pdf);
// Text of one page (from 1), or of all pages for 0.
QString pdfMetin(const QByteArray& pdf, int sayfa = 0);
// One page (from 1) drawn by pdftoppm at `dpi`; null when it could not be drawn.
QImage pdfSayfaResmi(const QByteArray& pdf, int sayfa, int dpi);
// Every word of one page (from 1) with its box in points from the page's top left, in
// pdftotext's reading order.
struct PdfKelime {
    QString yazi;
    QRectF kutu;
};
QList<PdfKelime> pdfKelimeler(const QByteArray& pdf, int sayfa);
// The text inside one area of one page (from 1), in points from the page's top left.
QString pdfAlanMetni(const QByteArray& pdf, int sayfa, const QRectF& alan);
// Text of all pages as it stands on the page: the words that pdftotext finds, each line read
// left to right by their positions, so a number comes in the order its glyphs are drawn.
QString pdfCizimSirasi(const QByteArray& pdf);
// pdffonts' table without its two heading lines.
QStringList pdfFontlar(const QByteArray& pdf);

QByteArray fixture(const QString& ad);
