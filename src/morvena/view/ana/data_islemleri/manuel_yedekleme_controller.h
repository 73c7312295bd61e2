#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <qcoro/qcorotask.h>

// The manual backup screen: make an archive and save it where the user picks, or restore from a
// picked archive. The include-images choice lives only while the screen is open.
class ManuelYedeklemeController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<bool> isResimlerDahil{true};

    QCoro::Task<void> yedekle();
    QCoro::Task<void> yedegiGeriYukle();
};
