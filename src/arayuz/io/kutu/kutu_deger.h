#pragma once

#include <QByteArray>
#include <QDateTime>
#include "arayuz/io/kutu/depolama_nedeni.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

// Raised for every refused box operation: an unreadable record, a box used before it was
// opened, a failed write of the store.
class KutuHatasi : public std::runtime_error, public DepolamaNedeniTasiyan {
public:
    explicit KutuHatasi(const std::string& mesaj, DepolamaNedeni neden = {})
        : std::runtime_error(mesaj), _neden(std::move(neden)) {}
    DepolamaNedeni depolamaNedeni() const override { return _neden; }

private:
    DepolamaNedeni _neden;
};

// One field value of a stored record. std::monostate stands for an absent value.
using KutuDeger = std::variant<std::monostate, int64_t, double, bool, QString, QDateTime, QByteArray>;

// A box key: the store's automatic integer keys, or a key the owner chose.
using KutuAnahtar = std::variant<int64_t, QString>;
QString kutuAnahtarMetni(const KutuAnahtar& anahtar);

// Writes one record: type id, field count, then index and tagged value per field, in index order.
class KutuYazici {
public:
    void alan(int index, KutuDeger deger);
    void alanYaDaYok(int index, const std::optional<QString>& deger);
    void alanYaDaYok(int index, const std::optional<bool>& deger);
    QByteArray bayt(int typeId) const;

private:
    std::map<int, KutuDeger> _alanlar;
};

// The fields of one read record, by index. The typed getters refuse a missing field or a
// value of another kind with KutuHatasi; the optional ones read an absent value as nothing.
class KutuAlanlari {
public:
    // Decodes a record written by KutuYazici. Refuses a record of another type id, one that ends
    // early, one with trailing bytes, an unknown value tag and a repeated field index.
    static KutuAlanlari coz(const QByteArray& veri, int beklenenTypeId);

    bool var(int index) const;
    const KutuDeger* deger(int index) const;

    int64_t tamsayi(int index) const;
    int64_t tamsayi(int index, int64_t varsayilan) const;
    QString metin(int index) const;
    QString metin(int index, const QString& varsayilan) const;
    std::optional<QString> metinYaDaYok(int index) const;
    std::optional<bool> mantiksalYaDaYok(int index) const;
    QDateTime tarih(int index) const;
    QByteArray baytlar(int index) const;

private:
    std::map<int, KutuDeger> _alanlar;
};
