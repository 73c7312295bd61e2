/*
 * Turns raw seconds and bytes into display text; an unknown size reads as 0 but leaves bayt empty,
 * so downloads demand no exact length.
 */
#include "arayuz/view/yardim/yedekleme/google_drive_yedek_bilgi.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"

void GoogleDriveYedekBilgi::setTarih(std::optional<int64_t> utcSaniye)
{
    tarih = ZamanHelper::getTarihUzunFromTimeSpan(utcSaniye.value_or(ZamanHelper::getTimeStamp()), true);
}

void GoogleDriveYedekBilgi::setBoyut(std::optional<int64_t> bayt)
{
    boyut = FileHelper::getFileSize(bayt.value_or(0), 0);
    this->bayt = bayt;
}
