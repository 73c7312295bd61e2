#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_controller.h"

// The desktop gate: sign in by a QR code granted from a phone.
class KullaniciWebOturumAcmaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciWebOturumAcmaEkran(QWidget* ebeveyn = nullptr);
    KullaniciWebOturumAcmaController* c() const { return _c; }

private:
    KullaniciWebOturumAcmaController* _c;
};
