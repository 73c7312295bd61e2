#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_controller.h"

// Links the web interface or another installation by its code.
class KullaniciCihazBaglaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciCihazBaglaEkran(QWidget* ebeveyn = nullptr);
    KullaniciCihazBaglaController* c() const { return _c; }

private:
    KullaniciCihazBaglaController* _c;
};
