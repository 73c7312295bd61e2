/*
 * Binds the shared drive backup to this application's name and file extension, and keeps the
 * schedule settings as JSON text in one preference. Both settings methods catch and log standard
 * exceptions, so callers see a default record or `false` instead.
 */
#include "morvena/view/ana/data_islemleri/google_drive_morvena.h"

#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/tercih_deposu.h"

GoogleDriveMorvena::GoogleDriveMorvena(QObject* ebeveyn)
    : GoogleDriveYedeklemeBase(QStringLiteral("Morvena"), QLatin1String(YedeklemeHelper::uzanti), ebeveyn)
{
}

GoogleDriveYedeklemeAyar GoogleDriveMorvena::getAyar()
{
    try {
        // A missing preference becomes an empty text, for which `getFromJson` returns nothing;
        // control then falls through to the default record without a log entry.
        const QString metin = TercihDeposu::getString(QLatin1String(ayarAnahtari)).value_or(QString());
        if (auto ayar = GoogleDriveYedeklemeAyar::getFromJson(metin))
            return *ayar;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("GoogleDriveMorvena->getAyar"));
    }
    return GoogleDriveYedeklemeAyar{};
}

bool GoogleDriveMorvena::setAyar(const GoogleDriveYedeklemeAyar& ayar)
{
    try {
        if (TercihDeposu::setString(QLatin1String(ayarAnahtari), ayar.getJson()))
            return true;
        // A refused write is logged here and ends in the same `false` as a thrown one.
        LogHelper::inst().ekle(QStringLiteral("the preference was not stored"), QStringLiteral("GoogleDriveMorvena->setAyar"));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("GoogleDriveMorvena->setAyar"));
    }
    return false;
}
