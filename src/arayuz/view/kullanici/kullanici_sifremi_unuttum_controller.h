#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/kullanici/kullanici_form.h"

#include <qcoro/qcorotask.h>

// A new password in two steps: a reset code to the e-mail address, then the code with the new password.
// The field messages are hints only; each step runs its own checks.
class KullaniciSifremiUnuttumController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<bool> isSifreGizli{true};
    FormAlani email{{FormKurallari::zorunlu}};
    FormAlani kod{{FormKurallari::zorunlu}};
    FormAlani sifre{{FormKurallari::zorunlu}};
    FormAlani sifreTekrar{{FormKurallari::zorunlu}};

    QCoro::Task<bool> sifirlamaKoduGonder();
    QCoro::Task<bool> sifreSifirla();

protected:
    void onReady() override { isBusy.set(false); }
    void onClose() override;
};
