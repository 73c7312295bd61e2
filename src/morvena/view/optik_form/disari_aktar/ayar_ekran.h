#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/disari_aktar/ayar_controller.h"

class QVBoxLayout;

namespace optik_form {

// The print-settings screen: a close button, the title and the confirm button over three
// framed sections that are built afresh whenever the settings are refreshed. By keys alone: the
// confirm button has the focus when the screen opens, so Enter goes on; Tab goes from it down
// every row and back by the close button; Escape leaves. A row that is rebuilt keeps the focus.
class AyarEkran : public EkranBase {
    Q_OBJECT
public:
    explicit AyarEkran(QWidget* ebeveyn = nullptr);
    AyarController* c() const { return _c; }
    static void kaydet();
    // The controls Tab passes, in its order.
    QList<QWidget*> sekmeSirasi() const;

private:
    void bolumleriKur();
    AyarController* _c;
    QVBoxLayout* _bolumler;
    QWidget* _kapat;
    QWidget* _tamam;
};

}
