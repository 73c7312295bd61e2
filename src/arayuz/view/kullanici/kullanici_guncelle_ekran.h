/*
 * Declares the profile screen, which makes its controller on construction and keeps a plain
 * pointer to it for callers.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_guncelle_controller.h"

// The signed-in user's profile.
class KullaniciGuncelleEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciGuncelleEkran(QWidget* ebeveyn = nullptr);
    KullaniciGuncelleController* c() const { return _c; }

private:
    KullaniciGuncelleController* _c;
};
