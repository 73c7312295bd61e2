#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_controller.h"

// Tells the user the web interface is signed in.
class KullaniciWebArayuzuAcildiEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciWebArayuzuAcildiEkran(QWidget* ebeveyn = nullptr);
    KullaniciWebArayuzuAcildiController* c() const { return _c; }

private:
    KullaniciWebArayuzuAcildiController* _c;
};
