/*
 * Holds a row as a flat list of name and value pairs, searched from the front, with typed readers
 * on top. The readers find their value through bul and differ in what they do with a missing or
 * NULL column and with a value of another kind: some throw, some give an empty result, some
 * convert.
 */
#include "morvenamodel/tablo/sql_deger.h"

namespace {

[[noreturn]] void turHatasi(std::string_view sutun, const char* beklenen)
{
    throw VeritabaniHatasi("column " + std::string(sutun) + " is not " + beklenen);
}

}  // namespace

void SqlMap::ekle(std::string_view sutun, SqlDeger deger)
{
    for (auto& girdi : _girdiler) {
        if (sutunAdiEsit(girdi.first, sutun)) {
            girdi.second = std::move(deger);
            return;
        }
    }
    _girdiler.emplace_back(std::string(sutun), std::move(deger));
}

// The pointer goes into the row's own list, so it holds only until a column is added or the row is
// destroyed.
const SqlDeger* SqlMap::bul(std::string_view sutun) const
{
    for (const auto& girdi : _girdiler) {
        if (sutunAdiEsit(girdi.first, sutun))
            return &girdi.second;
    }
    return nullptr;
}

bool SqlMap::isNull(std::string_view sutun) const
{
    const SqlDeger* d = bul(sutun);
    return !d || isSqlNull(*d);
}

int64_t SqlMap::tamsayi(std::string_view sutun) const
{
    // A missing column and a NULL both throw here; tamsayiYaDaNull is the reader for columns that
    // may be NULL.
    const SqlDeger* d = bul(sutun);
    if (!d || !std::holds_alternative<int64_t>(*d))
        turHatasi(sutun, "an integer");
    return std::get<int64_t>(*d);
}

std::optional<int64_t> SqlMap::tamsayiYaDaNull(std::string_view sutun) const
{
    if (isNull(sutun))
        return std::nullopt;
    return tamsayi(sutun);
}

double SqlMap::reel(std::string_view sutun) const
{
    const SqlDeger* d = bul(sutun);
    if (d && std::holds_alternative<double>(*d))
        return std::get<double>(*d);
    // Integers beyond 2^53 may be rounded by this conversion.
    if (d && std::holds_alternative<int64_t>(*d))
        return double(std::get<int64_t>(*d));
    turHatasi(sutun, "a real");
}

std::optional<QString> SqlMap::metinYaDaNull(std::string_view sutun) const
{
    const SqlDeger* d = bul(sutun);
    if (!d || isSqlNull(*d))
        return std::nullopt;
    if (!std::holds_alternative<QString>(*d))
        turHatasi(sutun, "a text");
    return std::get<QString>(*d);
}

QString SqlMap::metinOlarak(std::string_view sutun) const
{
    const SqlDeger* d = bul(sutun);
    if (!d || isSqlNull(*d))
        return QString();
    // Bytes are read as UTF-8 here, where sqlDegerMetni writes hex: the bytes 41 42 give AB here
    // and 4142 there.
    if (std::holds_alternative<QByteArray>(*d))
        return QString::fromUtf8(std::get<QByteArray>(*d));
    return sqlDegerMetni(*d);
}

std::optional<QByteArray> SqlMap::baytYaDaNull(std::string_view sutun) const
{
    const SqlDeger* d = bul(sutun);
    if (!d || isSqlNull(*d))
        return std::nullopt;
    if (!std::holds_alternative<QByteArray>(*d))
        turHatasi(sutun, "a blob");
    return std::get<QByteArray>(*d);
}

QString sqlDegerMetni(const SqlDeger& deger)
{
    struct Yazici {
        QString operator()(std::monostate) const { return QStringLiteral("NULL"); }
        QString operator()(int64_t v) const { return QString::number(v); }
        // Seventeen significant digits bring back the same double when parsed; 0.1 prints as
        // 0.10000000000000001.
        QString operator()(double v) const { return QString::number(v, 'g', 17); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const QByteArray& v) const { return QString::fromLatin1(v.toHex()); }
    };
    return std::visit(Yazici{}, deger);
}
