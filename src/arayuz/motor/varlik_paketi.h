#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The application's shipped assets, read by their path relative to the asset folder
// ("dil/tr.json", "ses/uyari.wav"). Paths that would leave the folder are refused.
class VarlikPaketi {
public:
    static void setKok(const QString& klasor);
    static QString kok();

    static std::optional<QByteArray> bayt(const QString& ad);
    // UTF-8 text of the asset.
    static std::optional<QString> metin(const QString& ad);
    static bool var(const QString& ad);

private:
    static std::optional<QString> yol(const QString& ad);
};
