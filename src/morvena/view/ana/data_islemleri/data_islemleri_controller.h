#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <qcoro/qcorotask.h>

struct GoogleDriveYedeklemeAyar;

// The data operations screen: the two backup screens, deleting all data and putting back the
// database copy kept before an upgrade. Both destructive actions ask ten extra confirmations and
// are refused while a synchronisation runs.
class DataIslemleriController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};

    QCoro::Task<void> tumVerileriSil();
    QCoro::Task<void> yukseltmeYedeginiGeriYukle();
    void googleDriveYedeklemeAc();
    void manuelYedeklemeAc();

    // The drive row's line: it claims regular drive backups only once a scheduled one has run and
    // the period is not manual; before that it says what a backup is for.
    static QString driveAciklamasi(const GoogleDriveYedeklemeAyar& ayar);
};
