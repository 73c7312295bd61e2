#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The small key-value preferences store: box "tercih" of the record store, one row per key with
// the value as text. Reads before the store is open find nothing; writes then return false.
class TercihDeposu {
public:
    static std::optional<double> getDouble(const QString& anahtar);
    static bool setDouble(const QString& anahtar, double deger);
    static std::optional<QString> getString(const QString& anahtar);
    static bool setString(const QString& anahtar, const QString& deger);
    static bool sil(const QString& anahtar);
    // A list of texts, kept as a JSON array of strings. A value that is no such array reads as
    // missing and a non-text element is left out; both are logged.
    static std::optional<QStringList> getStringList(const QString& anahtar);
    static bool setStringList(const QString& anahtar, const QStringList& deger);
};
