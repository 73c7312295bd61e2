/*
 * Resolves asset names against one root folder, read from MORVENA_ASSETS on first use and
 * replaceable with setKok, and loads files whole. The readers and var all resolve through yol, so
 * a refused name looks the same to callers as a file that cannot be opened.
 */
#include "arayuz/motor/varlik_paketi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString& kokRef()
{
    static QString kok = qEnvironmentVariable("MORVENA_ASSETS");
    return kok;
}
}

void VarlikPaketi::setKok(const QString& klasor)
{
    kokRef() = klasor;
}

QString VarlikPaketi::kok()
{
    return kokRef();
}

std::optional<QString> VarlikPaketi::yol(const QString& ad)
{
    if (ad.isEmpty() || kokRef().isEmpty() || QDir::isAbsolutePath(ad))
        return std::nullopt;
    // Inner ".." parts are folded before the test: "a/../b" becomes "b" and passes, "a/../../b"
    // becomes "../b" and is refused.
    const QString temiz = QDir::cleanPath(ad);
    if (temiz == ".." || temiz.startsWith("../"))
        return std::nullopt;
    return QDir(kokRef()).filePath(temiz);
}

std::optional<QByteArray> VarlikPaketi::bayt(const QString& ad)
{
    const auto y = yol(ad);
    if (!y)
        return std::nullopt;
    QFile f(*y);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

std::optional<QString> VarlikPaketi::metin(const QString& ad)
{
    const auto b = bayt(ad);
    if (!b)
        return std::nullopt;
    return QString::fromUtf8(*b);
}

bool VarlikPaketi::var(const QString& ad)
{
    const auto y = yol(ad);
    return y && QFileInfo(*y).isFile();
}
