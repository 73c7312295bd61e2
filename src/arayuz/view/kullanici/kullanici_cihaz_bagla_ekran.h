#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_controller.h"

class KullaniciWebOturumAcmaController;

// Links the web interface or another installation by its code. A computer has no camera scanner:
// the screen says that linking is done from the phone app and shows this computer's code for the
// phone to scan.
class KullaniciCihazBaglaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciCihazBaglaEkran(QWidget* ebeveyn = nullptr);
    KullaniciCihazBaglaController* c() const { return _c; }
    // The code this computer shows, and its wait for the phone's grant.
    KullaniciWebOturumAcmaController* kod() const { return _kod; }

private:
    KullaniciCihazBaglaController* _c;
    KullaniciWebOturumAcmaController* _kod;
};
