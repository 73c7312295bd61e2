/*
 * Holds the state of the profile form: the fields with their rules, the busy flag and the user
 * record as last read.
 */
#pragma once

#include "arayuz/io/servis/kullanici/kullanici_data.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/kullanici/kullanici_form.h"

#include <qcoro/qcorotask.h>

// The signed-in user's name, phone and e-mail; stays open after an update.
class KullaniciGuncelleController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    FormAlani adSoyad{{FormKurallari::zorunlu, FormKurallari::enFazla(40)}};
    // No zorunlu here, so an empty phone passes; 10 characters pass and 11 fail.
    FormAlani telefon{{FormKurallari::enFazla(10)}};
    FormAlani email{{FormKurallari::zorunlu, FormKurallari::enFazla(50)}};
    KullaniciData kullanici;

    QCoro::Task<void> yuklendi();
    QCoro::Task<bool> guncelle();

protected:
    void onReady() override;
    void onClose() override;
};
