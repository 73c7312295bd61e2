#include "morvena/view/kagit/kagit_servis.h"

#include "arayuz/io/helper/log_helper.h"

#include <QFile>

QCoro::Task<std::optional<QByteArray>> KagitServis::getKagitResim(bool isFotograf, KagitEntity kagit)
{
    if (!isFotograf)
        co_return std::nullopt;
    const std::optional<QString> yol = getKagitResimYol(kagit);
    if (!yol)
        co_return std::nullopt;
    QFile f(*yol);
    if (!f.exists())
        co_return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        LogHelper::inst().ekle(f.errorString(), QStringLiteral("KagitServis->getKagitResim"));
        co_return std::nullopt;
    }
    QByteArray bayt = f.readAll();
    if (bayt.isEmpty())
        co_return std::nullopt;
    co_return bayt;
}
