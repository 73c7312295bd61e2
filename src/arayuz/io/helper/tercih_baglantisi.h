#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The small key-value preferences store as these helpers reach it. The store's owner installs
// its reader and writer at start; until then values live in memory for the process.
namespace TercihBaglantisi {
using Okuyucu = std::function<std::optional<QVariant>(const QString& anahtar)>;
using Yazici = std::function<void(const QString& anahtar, const QVariant& deger)>;

// Empty functions restore the in-memory default (and empty it).
void set(Okuyucu okuyucu, Yazici yazici);
std::optional<QVariant> oku(const QString& anahtar);
void yaz(const QString& anahtar, const QVariant& deger);
}
