#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

struct lxw_worksheet;

// Rules shared by every workbook this application writes.
namespace ExcelHelper {

// Bounds of a fitted column, in the format's width units (characters of the default 11-point font).
inline constexpr double kEnDarSutun = 6;
inline constexpr double kEnGenisSutun = 60;

// The width a text at `punto` points needs, in the format's units: its longest line counted in
// characters, wide East Asian characters double, combining marks and format characters nothing,
// scaled from 11 points, with room for the cell's margins. Not bounded.
double metinGenislik(const QString& yazi, double punto = 11);

// The widths of one sheet's columns, each fitted to its longest text within the bounds above.
class SutunGenislikleri {
public:
    // A text at `punto` points in column `sutun` (from 0); an empty text changes nothing.
    void ekle(int sutun, const QString& yazi, double punto = 11);
    // Column (from 0) to its bounded width, for the columns that hold a text.
    QMap<int, double> genislikler() const;
    // Sets those widths on the sheet; throws std::runtime_error with the writer's reason on failure.
    void uygula(lxw_worksheet* sayfa) const;

private:
    QMap<int, double> _enGenis;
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
