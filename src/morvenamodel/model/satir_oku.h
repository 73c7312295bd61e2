#pragma once

#include "morvenamodel/tablo/sql_deger.h"

#include <QString>

#include <optional>
#include <string>

// Row readers shared by the table classes: the lenient readings their conversions name.
namespace satirOku {

// NULL reads 0; a value of another kind throws.
inline int64_t tamVeyaSifir(const SqlMap& s, const char* k) { return s.tamsayiYaDaNull(k).value_or(0); }
// Trimmed text; NULL reads as the empty text.
inline QString metin(const SqlMap& s, const char* k) { return s.metinYaDaNull(k).value_or(QString()).trimmed(); }
// Trimmed text, or null.
inline std::optional<QString> metinYaDaNull(const SqlMap& s, const char* k)
{
    auto m = s.metinYaDaNull(k);
    if (m)
        *m = m->trimmed();
    return m;
}
// Trimmed text of a column that must hold one; NULL throws VeritabaniHatasi naming the column and table.
inline QString gerekliMetin(const SqlMap& s, const char* k, char tablo)
{
    const auto m = s.metinYaDaNull(k);
    if (!m)
        throw VeritabaniHatasi(std::string("column ") + k + " of table " + tablo + " is NULL");
    return m->trimmed();
}
// Trimmed text, or NULL, for writing.
inline std::optional<QString> kirp(const std::optional<QString>& m)
{
    return m ? std::optional<QString>(m->trimmed()) : std::nullopt;
}

// An integer written the way the records read them: white space around it ignored, an optional sign,
// decimal digits or 0x followed by hexadecimal digits. Nothing for any other text.
std::optional<int64_t> tamsayiAyristir(const QString& metin);

}  // namespace satirOku
