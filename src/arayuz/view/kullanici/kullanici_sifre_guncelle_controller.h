#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/kullanici/kullanici_form.h"

#include <qcoro/qcorotask.h>

// A new password for the signed-in user; the service knows the user by the stored token.
class KullaniciSifreGuncelleController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<bool> isSifreGizli{true};
    FormAlani sifre{{FormKurallari::zorunlu}};
    FormAlani sifreTekrar{{FormKurallari::zorunlu}};

    QCoro::Task<bool> guncelle();

protected:
    void onClose() override;
};
