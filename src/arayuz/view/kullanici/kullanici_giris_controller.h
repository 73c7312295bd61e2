#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/kullanici/kullanici_form.h"

#include <qcoro/qcorotask.h>

// Password sign-in. A success clears the last synchronisation time, so the next run covers all data.
class KullaniciGirisController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<bool> isSifreGizli{true};
    FormAlani email{{FormKurallari::zorunlu}};
    FormAlani sifre{{FormKurallari::zorunlu}};

    void yuklendi() { isBusy.set(false); }
    QCoro::Task<void> girisYap();

    // Asks whether to sign in now; on yes opens the sign-in screen and waits until it closes.
    static QCoro::Task<void> oturumAcmakIstermisiniz();

protected:
    void onReady() override { yuklendi(); }
};
