#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>

class QObject;

// The scheduled drive backup: with a stored sign-in and the backup due, the archive is made (with
// the images when the settings say so), uploaded over the drive file and the time recorded. Where
// no sign-in can start (no client id on the desktop) it does nothing at all.
class GoogleDriveYedeklemeServis {
public:
    static QCoro::Task<void> yedekle();
    // The desktop has no background-task scheduler: the run is tried a while after start and then
    // at every interval while `sahip` lives (the due rule decides); one run at a time.
    static void zamanla(QObject* sahip, std::chrono::milliseconds ilk = std::chrono::minutes(2),
                        std::chrono::milliseconds aralik = std::chrono::hours(1));
    static bool isCalisiyor();
};
