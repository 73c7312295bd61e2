/*
 * Declares the sign-in screen; its constructor makes the controller, which c() hands out without
 * passing on ownership.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_giris_controller.h"

// Password sign-in.
class KullaniciGirisEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciGirisEkran(QWidget* ebeveyn = nullptr);
    KullaniciGirisController* c() const { return _c; }

private:
    KullaniciGirisController* _c;
};
