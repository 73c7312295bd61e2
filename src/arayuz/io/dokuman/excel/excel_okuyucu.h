#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One sheet of a workbook as rows of cell texts in column order.
struct ExcelSayfa {
    QString ad;
    QList<QStringList> satirlar;

    bool operator==(const ExcelSayfa&) const = default;
};
// Sheets in workbook order.
using ExcelSayfalar = QList<ExcelSayfa>;

// Reads xlsx workbooks into sheets of cell texts and writes such sheets as a workbook. Every
// sheet's rows are equally wide, empty positions read as empty texts; numbers read in their
// shortest form, booleans as "true"/"false", formulas as their stored result, date and time
// cells (by their cell style) as "yyyy-MM-dd HH:mm:ss" and "HH:mm:ss".
class ExcelOkuyucu {
public:
    struct Sonuc {
        std::optional<ExcelSayfalar> sayfalar;
        // Why reading failed, for the user and the log.
        QString hata;
    };

    // Rows whose position (from 0) is below `baslangicSatir` are skipped.
    static Sonuc oku(const QByteArray& bayt, int baslangicSatir);

    // A workbook of exactly the given sheets in their order; cells follow the number rule of
    // ExcelHelper::sayi. Sheet names are made valid and unique. None when writing fails.
    static std::optional<QByteArray> kaydetCokluSayfali(const ExcelSayfalar& sayfalar);

    // Ceilings for outside files: a part of the archive, the whole archive unpacked, the cells
    // of one sheet's grid (rows times columns) and of the workbook.
    static constexpr qint64 kEnFazlaParcaBayt = 64ll * 1024 * 1024;
    static constexpr qint64 kEnFazlaToplamBayt = 256ll * 1024 * 1024;
    static constexpr qint64 kEnFazlaHucre = 4'000'000;
};
