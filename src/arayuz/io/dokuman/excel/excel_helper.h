#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

struct lxw_worksheet;

// Rules shared by every workbook this application writes.
namespace ExcelHelper {

// Bounds of a fitted column, in the format's width units: a digit of the default font, 7 pixels
// at 96 dots per inch. A text wider than the widest column wraps.
inline constexpr double kEnDarSutun = 6;
inline constexpr double kEnGenisSutun = 60;
// The width of a column the sheet leaves as it is.
inline constexpr double kVarsayilanSutun = 8.43;
// The tallest row the format allows, in points.
inline constexpr double kEnYuksekSatir = 409;

// The width a text at `punto` points needs on one line, in the format's units: its widest line
// measured with the workbook font (ExcelFont), with room for a spreadsheet program's rounding of
// glyph widths. Not bounded; 0 for an empty text.
double metinGenislik(const QString& yazi, double punto = 11, bool kalin = false);

// The layout of one sheet, made before its cells are written: each column as wide as its widest
// text within the bounds; a text wider than its column, or of several lines, wraps, and its row is
// as tall as its lines. A number cell stays on one line, as spreadsheet programs show numbers.
class SayfaDuzeni {
public:
    // The text of cell (satir, sutun), both from 0, at `punto` points; an empty text changes
    // nothing. Every cell comes before the questions below.
    void ekle(int satir, int sutun, const QString& yazi, double punto = 11);
    // Makes column `sutun` at least `birim` wide, beyond the bound: for a text that runs over
    // its neighbours and needs them all.
    void enAz(int sutun, double birim);
    // Column (from 0) to its width, for the columns that hold a text or were widened.
    QMap<int, double> genislikler() const;
    // The width of one column: as given above, else the format's default.
    double genislik(int sutun) const;
    // Whether the text of the cell wraps: its cell's format must say so.
    bool kaydir(int satir, int sutun) const;
    // Row (from 0) to its height in points, for the rows that hold a wrapped text: every line of
    // each of its texts, at most the format's tallest row.
    QMap<int, double> yukseklikler() const;
    // The printed width of columns 0 to the last that holds a text or was widened, in pixels
    // at 96 dots per inch, as spreadsheet programs draw a column: its width times a digit's 7
    // pixels, plus 5.
    int genislikPx() const;
    // Sets the widths and heights on the sheet and how it prints: on A4, in landscape when the
    // columns come within the margin below of a portrait page's width, scaled to one page wide
    // (as many pages tall as the rows need) when they come as near a landscape page's, and with
    // the row `baslikSatiri` (from 0), when given, repeated at the top of every printed page.
    // Throws std::runtime_error with the writer's reason.
    void uygula(lxw_worksheet* sayfa, std::optional<int> baslikSatiri = std::nullopt) const;

    // The printable width of an A4 page with the writer's default margins (0.7 inch each side).
    static constexpr int kDikeyA4Px = int((8.27 - 1.4) * 96);
    static constexpr int kYatayA4Px = int((11.69 - 1.4) * 96);
    // Spreadsheet programs lay a sheet out a few per cent wider than this measure (LibreOffice up
    // to 7 mm on a page): a sheet wider than this share of a page is taken for wider than the page.
    static constexpr double kSigmaPayi = 0.95;

private:
    struct Hucre {
        QString yazi;
        double punto = 11;
        bool sayi = false;
        // metinGenislik of the text.
        double genislik = 0;
    };
    static quint64 _anahtar(int satir, int sutun) { return (quint64(quint32(satir)) << 32) | quint32(sutun); }
    QHash<quint64, Hucre> _hucreler;
    QMap<int, double> _enGenis;
    QMap<int, double> _enAz;
};

// The value of a text that is stored as a number cell: only a plain decimal ("-12", "3.50", "0",
// "0.5") without a leading zero and with at most 15 significant digits, so that numbers
// like "0532…" and "0042", hexadecimal texts and long codes keep every character as text.
std::optional<double> sayi(const QString& yazi);

// A number as a person types it in a cell: blanks around it, an optional minus, digits in Latin,
// Arabic-Indic, Persian or Tamil style and one ',' or '.' as decimal separator. None otherwise.
std::optional<double> sayiDil(const QString& yazi);

// A sheet name the format accepts (at most 31 characters, none of []:*?/\, no apostrophe at
// either end, not empty) that differs, ignoring letter case, from every name in `kullanilanlar`.
QString sayfaAdi(const QString& istenen, const QStringList& kullanilanlar);

}
