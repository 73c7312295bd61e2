#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <qcoro/qcorotask.h>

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
};
