#pragma once

#include <qcoro/qcorotask.h>

// The scheduled drive backup: with a stored sign-in and the backup due, the archive is made (with
// the images when the settings say so), uploaded over the drive file and the time recorded.
class GoogleDriveYedeklemeServis {
public:
    static QCoro::Task<void> yedekle();
};
