#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_sifremi_unuttum_controller.h"

// Forgotten password: a reset code, then the new password.
class KullaniciSifremiUnuttumEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciSifremiUnuttumEkran(QWidget* ebeveyn = nullptr);
    KullaniciSifremiUnuttumController* c() const { return _c; }

private:
    KullaniciSifremiUnuttumController* _c;
};
