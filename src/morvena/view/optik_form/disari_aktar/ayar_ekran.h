#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/disari_aktar/ayar_controller.h"

class QVBoxLayout;

namespace optik_form {

// The print-settings screen: a close button, the title and the confirm button over three
// framed sections that are built afresh whenever the settings are refreshed.
class AyarEkran : public EkranBase {
    Q_OBJECT
public:
    explicit AyarEkran(QWidget* ebeveyn = nullptr);
    AyarController* c() const { return _c; }
    static void kaydet();

private:
    void bolumleriKur();
    AyarController* _c;
    QVBoxLayout* _bolumler;
};

}
