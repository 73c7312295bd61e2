#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Rules shared by every workbook this application writes.
namespace ExcelHelper {

// The value of a text that is stored as a number cell: only a plain decimal ("-12", "3.50", "0",
// "0.5") without a leading zero and with at most 15 significant digits, so that numbers
// like "0532…" and "0042", hexadecimal texts and long codes keep every character as text.
std::optional<double> sayi(const QString& yazi);

// A number as written by a person or by a language's number writer: an optional sign, digits in
// one script (Latin, Arabic-Indic, Persian or Tamil) and at most one ',' or '.' as the decimal
// separator; surrounding blanks are ignored. None for anything else.
std::optional<double> sayiDil(const QString& yazi);

// A sheet name the format accepts (at most 31 characters, none of []:*?/\, no apostrophe at
// either end, not empty) that differs, ignoring letter case, from every name in `kullanilanlar`.
QString sayfaAdi(const QString& istenen, const QStringList& kullanilanlar);

}
