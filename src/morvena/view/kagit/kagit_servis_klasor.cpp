/*
 * Resolves the image folders through FileHelper, cleaning the path so that callers can append "/"
 * and a name, and turns a failure into a log entry and an empty answer instead of an exception.
 */
#include "morvena/view/kagit/kagit_servis.h"

#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"

#include <QDir>

std::optional<QString> KagitServis::getKagitKlasorYol()
{
    try {
        return QDir::cleanPath(FileHelper::getKlasor(QLatin1String(resimKlasorAdi)));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->getKagitKlasorYol"));
        return std::nullopt;
    }
}

std::optional<QString> KagitServis::getSinavKagitKlasorYol(int64_t sinavId)
{
    try {
        // Exam 12 gives the subfolder kagit_resim/12.
        return QDir::cleanPath(FileHelper::getKlasor(QLatin1String(resimKlasorAdi) + '/' + QString::number(sinavId)));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->getSinavKagitKlasorYol"));
        return std::nullopt;
    }
}
