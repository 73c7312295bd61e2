#pragma once

#include "arayuz/motor/ekran_base.h"
#include "eokul/view/edevlet/giris_eokul_edevlet_controller.h"

namespace eokul {

// The e-Devlet sign-in screen: its app bar. Its body, an embedded browser showing e-Okul's
// sign-in page, does not exist on the desktop, which never offers this screen.
class GirisEokulEdevletEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "GirisEokulEdevletEkran";

    explicit GirisEokulEdevletEkran(QWidget* ebeveyn = nullptr);
    GirisEokulEdevletController* c() const { return _c; }

private:
    GirisEokulEdevletController* _c;
};

} // namespace eokul
