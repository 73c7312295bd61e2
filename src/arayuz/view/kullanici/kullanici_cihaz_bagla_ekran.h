#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_controller.h"

// Links the web interface or another installation by its code. A computer has no camera scanner:
// the screen tells where the web interface's code is and shows no sign-in code of its own.
class KullaniciCihazBaglaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciCihazBaglaEkran(QWidget* ebeveyn = nullptr);
    KullaniciCihazBaglaController* c() const { return _c; }

private:
    KullaniciCihazBaglaController* _c;
};
