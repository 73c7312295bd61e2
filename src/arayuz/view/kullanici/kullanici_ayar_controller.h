#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Account settings: deleting the account and the manual synchronisation.
class KullaniciAyarController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<QString> email;
    Gozlenebilir<QString> sonEsitleme;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> esitle();
    QCoro::Task<void> hesabimiSil();

    // "sonEsitleme : <date time>", reversed under a right-to-left language.
    static QString sonEsitlemeMetni();

protected:
    void onReady() override;
};
