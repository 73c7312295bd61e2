#pragma once

#include "arayuz/io/kutu/depolama_nedeni.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// One statement argument or result column: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlDeger = std::variant<std::monostate, int64_t, double, QString, QByteArray>;

inline bool isSqlNull(const SqlDeger& deger) { return std::holds_alternative<std::monostate>(deger); }

// A failure of the database layer: SQLite's own error (code and message) or a value of the wrong kind.
class VeritabaniHatasi : public std::runtime_error, public DepolamaNedeniTasiyan {
public:
    explicit VeritabaniHatasi(const std::string& mesaj, int kod = 1, DepolamaNedeni neden = {})
        : std::runtime_error(mesaj), _kod(kod), _neden(std::move(neden))
    {
        if (!_neden.isBilinen())
            _neden = DepolamaNedeni::sqlite(kod, 0, QString());
    }
    // SQLite's result code (SQLITE_CONSTRAINT and so on); 1 for errors of this layer.
    int kod() const { return _kod; }
    // A full disk, a lock by another program, a read-only data folder; unknown otherwise.
    DepolamaNedeni depolamaNedeni() const override { return _neden; }

private:
    int _kod;
    DepolamaNedeni _neden;
};

// A condition text of a table query. Only compile-time constants make one, so no input can ever
// become part of a statement: every value travels as a bound argument.
// The default one is no condition.
class SqlKosul {
public:
    constexpr SqlKosul() = default;
    consteval SqlKosul(const char* metin) : _metin(metin) {}
    bool isBos() const { return _metin == nullptr; }
    const char* metin() const { return _metin; }

private:
    const char* _metin = nullptr;
};

// Column names are short (mostly one letter): their first characters decide most comparisons
// without a call.
inline bool sutunAdiEsit(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
}

// One row by column name. Entry order is the column order of the statements built from it.
class SqlMap {
public:
    using Girdi = std::pair<std::string, SqlDeger>;

    SqlMap() = default;
    void reserve(size_t adet) { _girdiler.reserve(adet); }

    // Appends a column; a column already present is overwritten in place.
    void ekle(std::string_view sutun, SqlDeger deger);
    void ekle(std::string_view sutun, int64_t deger) { ekle(sutun, SqlDeger(deger)); }
    void ekle(std::string_view sutun, int deger) { ekle(sutun, SqlDeger(int64_t(deger))); }
    void ekle(std::string_view sutun, double deger) { ekle(sutun, SqlDeger(deger)); }
    void ekle(std::string_view sutun, const QString& deger) { ekle(sutun, SqlDeger(deger)); }
    void ekle(std::string_view sutun, const QByteArray& deger) { ekle(sutun, SqlDeger(deger)); }
    void ekle(std::string_view sutun, const char* deger) { ekle(sutun, SqlDeger(QString::fromUtf8(deger))); }
    // An absent optional writes NULL.
    template <class T>
    void ekle(std::string_view sutun, const std::optional<T>& deger)
    {
        if (deger)
            ekle(sutun, *deger);
        else
            ekle(sutun, SqlDeger());
    }
    // Null when absent as well as when NULL.
    const SqlDeger* bul(std::string_view sutun) const;
    bool isNull(std::string_view sutun) const;

    // Readers for row conversions. The strict ones fail with VeritabaniHatasi on a value of another kind.
    int64_t tamsayi(std::string_view sutun) const;
    std::optional<int64_t> tamsayiYaDaNull(std::string_view sutun) const;
    // A REAL column; an INTEGER value is taken as its real value (SQLite stores whole reals that way
    // in columns without REAL affinity).
    double reel(std::string_view sutun) const;
    std::optional<QString> metinYaDaNull(std::string_view sutun) const;
    // Any stored value as text: integers and reals as their decimal text, NULL as the empty text.
    QString metinOlarak(std::string_view sutun) const;
    std::optional<QByteArray> baytYaDaNull(std::string_view sutun) const;

    size_t size() const { return _girdiler.size(); }
    bool empty() const { return _girdiler.empty(); }
    auto begin() const { return _girdiler.begin(); }
    auto end() const { return _girdiler.end(); }
    bool operator==(const SqlMap&) const = default;

private:
    std::vector<Girdi> _girdiler;
};

// Debug text of a value, for messages and test output.
QString sqlDegerMetni(const SqlDeger& deger);
