#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Links another installation or the web interface to this account by the code its screen shows.
// The desktop has no camera scanner: codes reach qrOkundu from whatever delivers them.
class KullaniciCihazBaglaController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    // Also serialises codes: one arriving while another is handled is dropped, not queued.
    Gozlenebilir<bool> isBusy{false};

    void yuklendi() { isBusy.set(false); }
    QCoro::Task<void> qrOkundu(std::optional<QString> kod);

protected:
    void onReady() override { yuklendi(); }
};

// Tells the user the web interface is now signed in with this account.
class KullaniciWebArayuzuAcildiController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;
};
