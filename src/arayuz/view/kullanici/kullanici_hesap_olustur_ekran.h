/*
 * Declares the registration screen; controllerAta takes over the controller in the constructor,
 * and `_c` stays as a plain pointer to it.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_hesap_olustur_controller.h"

// Create an account.
class KullaniciHesapOlusturEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciHesapOlusturEkran(QWidget* ebeveyn = nullptr);
    KullaniciHesapOlusturController* c() const { return _c; }

private:
    KullaniciHesapOlusturController* _c;
};
