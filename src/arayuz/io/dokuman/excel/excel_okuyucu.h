#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A merged range of a sheet: its first and last row and column, counted from 0 on the sheet
// (whatever row reading started at), both ends included.
struct ExcelBirlesim {
    int ilkSatir = 0;
    int ilkSutun = 0;
    int sonSatir = 0;
    int sonSutun = 0;

    // The range as a spreadsheet names it ("B3:C3").
    QString ad() const;
    bool operator==(const ExcelBirlesim&) const = default;
};

// One sheet of a workbook as rows of cell texts in column order. A merged range's value stands
// in every cell of the range that lies inside the rows and columns read, as the sheet shows it.
struct ExcelSayfa {
    QString ad;
    QList<QStringList> satirlar;
    QList<ExcelBirlesim> birlesimler = {};

    bool operator==(const ExcelSayfa&) const = default;
};
// Sheets in workbook order.
using ExcelSayfalar = QList<ExcelSayfa>;

// Reads xlsx workbooks into sheets of cell texts and writes such sheets as a workbook. Every
// sheet's rows are equally wide, empty positions read as empty texts; numbers read in their
// shortest form, booleans as "true"/"false", formulas as their stored result, date and time
// cells (by their cell style) as "yyyy-MM-dd HH:mm:ss" and "HH:mm:ss".
class DosyaData;

class ExcelOkuyucu {
public:
    // What kind of file a failed read met: no workbook, a damaged or oversized one, or a list
    // saved by another program in a format the reader does not take (Excel 97-2003, OpenDocument,
    // text and CSV), told by the content whatever the file's name says.
    enum class HataTuru { yok, kitapDegil, bozuk, cokBuyuk, xls, ods, metin };
    struct Sonuc {
        std::optional<ExcelSayfalar> sayfalar;
        // Why reading failed, in technical terms for the log.
        QString hata;
        HataTuru tur = HataTuru::yok;
        // What the user reads, a catalogue text in the interface language.
        QString kullaniciMetni() const { return ExcelOkuyucu::kullaniciMetni(tur); }
    };
    static QString kullaniciMetni(HataTuru tur);
    // The format of bytes that are no xlsx workbook but a spreadsheet or list the user can save
    // as one; HataTuru::yok for anything else.
    static HataTuru baskaBicim(const QByteArray& bayt);

    // Rows whose position (from 0) is below `baslangicSatir` are skipped.
    static Sonuc oku(const QByteArray& bayt, int baslangicSatir);

    // Lets the user pick one "xlsx" or "xls" file and reads it; none when nothing usable was
    // picked (a warning says so) or the file is not a workbook (a log record, and a warning; a
    // dialog, which stays until read, for a list another program saved in a format of its own).
    static QCoro::Task<std::optional<ExcelSayfalar>> okuDosyadan(int okumayaBaslanicakSatirIndex = 1);
    // Reads a file the caller holds, skipping the first row of every sheet; none without bytes.
    static std::optional<ExcelSayfalar> okuDosyaDatadan(const DosyaData& dosya);
    // Reading with the failure shown and logged; none without bytes, silently.
    static std::optional<ExcelSayfalar> okuBildirerek(const std::optional<QByteArray>& bayt, int baslangicSatir);

    // A workbook of exactly the given sheets in their order; cells follow the number rule of
    // ExcelHelper::sayi. Sheet names are made valid and unique. None when writing fails.
    static std::optional<QByteArray> kaydetCokluSayfali(const ExcelSayfalar& sayfalar);

    // Ceilings for outside files: a part of the archive, the whole archive unpacked, the cells
    // of one sheet's grid (rows times columns) and of the workbook.
    static constexpr qint64 kEnFazlaParcaBayt = 64ll * 1024 * 1024;
    static constexpr qint64 kEnFazlaToplamBayt = 256ll * 1024 * 1024;
    static constexpr qint64 kEnFazlaHucre = 4'000'000;
    // The characters of one cell, as a spreadsheet program holds them at most.
    static constexpr qint64 kEnFazlaHucreMetni = 32767;
};
