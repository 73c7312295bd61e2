/*
 * Declares the password change screen; the constructor makes the controller and binds the fields
 * to it, and c() gives access to it.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_sifre_guncelle_controller.h"

// Change the signed-in user's password.
class KullaniciSifreGuncelleEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciSifreGuncelleEkran(QWidget* ebeveyn = nullptr);
    KullaniciSifreGuncelleController* c() const { return _c; }

private:
    KullaniciSifreGuncelleController* _c;
};
