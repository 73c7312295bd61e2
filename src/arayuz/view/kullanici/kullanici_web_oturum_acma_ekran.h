#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_controller.h"

// The desktop gate: sign in by a QR code granted from a phone.
class KullaniciWebOturumAcmaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KullaniciWebOturumAcmaEkran(QWidget* ebeveyn = nullptr);
    KullaniciWebOturumAcmaController* c() const { return _c; }
    // This computer's code: the QR code of `c` under its veil, which a click lifts for a new
    // code and one wait for a phone's grant.
    static QWidget* kodKutusu(KullaniciWebOturumAcmaController* c, QWidget* ebeveyn);
    // The steps on the phone: open the app, the account section, "Link Device", scan this screen.
    static QString telefonAdimlari();

private:
    KullaniciWebOturumAcmaController* _c;
};
