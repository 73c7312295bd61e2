#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_ayar_controller.h"

// Account settings: delete the account, synchronise by hand.
class KullaniciAyarEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciAyarEkran(QWidget* ebeveyn = nullptr);
    KullaniciAyarController* c() const { return _c; }

private:
    KullaniciAyarController* _c;
};
