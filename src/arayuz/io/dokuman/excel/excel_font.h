#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

// The metrics of the font that workbook cells are drawn in. Workbooks name Calibri, the font
// spreadsheet programs draw cells with; the program ships Carlito, which has Calibri's advance
// widths and line heights, and measures with it. A character that Carlito lacks is measured in the
// first of the program's other faces that has it, as a spreadsheet program takes another font for
// it. Everything is read from the shipped font files themselves, so a sheet's widths never depend
// on the machine's fonts. One instance per process, loaded on first use; safe from any thread.
//
// Lengths are pixels at 96 dots per inch, the unit a column's width is counted in.
class ExcelFont {
public:
    static const ExcelFont& inst();

    // From font files: the workbook font (regular and bold), then the other faces in the order
    // they are tried. A file that is not a usable font is skipped.
    ExcelFont(const QByteArray& normal, const QByteArray& kalin, const QStringList& yedekler);
    ~ExcelFont();
    ExcelFont(const ExcelFont&) = delete;
    ExcelFont& operator=(const ExcelFont&) = delete;

    // Whether the workbook font itself was read; without it every face is a stand-in.
    bool gecerli() const;

    // The width of the widest line of `yazi` at `punto` points: the advance widths of its
    // characters, marks and format characters taking none.
    double genislik(QStringView yazi, double punto, bool kalin = false) const;
    // The lines `yazi` takes when it wraps within `genislik`: at its line breaks, after blanks,
    // and inside a word longer than a whole line.
    int satirAdet(QStringView yazi, double punto, double genislik, bool kalin = false) const;
    // The height of one line of `yazi` at `punto` points: the tallest of the faces its characters
    // are drawn in, the workbook font always among them.
    double satirYukseklik(QStringView yazi, double punto, bool kalin = false) const;

    struct Yuz;

private:
    struct Yedek;
    // The face that draws `c`, or none.
    const Yuz* _yuz(char32_t c, bool kalin) const;
    double _karakter(char32_t c, double px, bool kalin) const;

    std::unique_ptr<Yuz> _normal;
    std::unique_ptr<Yuz> _kalin;
    std::vector<std::unique_ptr<Yedek>> _yedekler;
};
