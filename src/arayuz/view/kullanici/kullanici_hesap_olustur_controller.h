/*
 * Holds the fields, the flags and the submit action of the registration form.
 */
#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/kullanici/kullanici_form.h"

#include <qcoro/qcorotask.h>

// Registers a new account; the account service signs it in.
class KullaniciHesapOlusturController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<bool> isSifreGizli{true};
    FormAlani adSoyad{{FormKurallari::zorunlu, FormKurallari::enFazla(40)}};
    // Without rules it has no message and never stops a submit.
    FormAlani telefon;
    // The first failure wins: empty text gets the zorunlu message and 51 characters the length
    // message, before the address is checked.
    FormAlani email{{FormKurallari::zorunlu, FormKurallari::enFazla(50), FormKurallari::email}};
    FormAlani sifre{{FormKurallari::zorunlu}};
    FormAlani sifreTekrar{{FormKurallari::zorunlu}};

    QCoro::Task<bool> olustur();

protected:
    void onClose() override;
};
