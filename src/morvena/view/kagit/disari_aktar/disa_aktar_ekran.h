#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/disari_aktar/disari_aktar_controller.h"

class QComboBox;
class QLineEdit;
class QToolButton;

// The paper export's screen: close, title, save and share in the bar; the outputs, the custom
// extension, the class and the layout choosers, the sort and decimal settings.
class DisaAktarEkran : public EkranBase {
    Q_OBJECT
public:
    explicit DisaAktarEkran(QWidget* ebeveyn = nullptr);
    DisariAktarController* c() const { return _c; }
    QComboBox* sinifSecici() const { return _sinif; }
    QComboBox* yerlesimSecici() const { return _yerlesim; }
    QLineEdit* uzantiAlani() const { return _uzanti; }
    QToolButton* yerlesimEkleDugmesi() const { return _yerlesimEkle; }

    static void kaydet();

private:
    void yerlesimleriDoldur();

    DisariAktarController* _c;
    QComboBox* _sinif;
    QComboBox* _yerlesim;
    QLineEdit* _uzanti;
    QToolButton* _yerlesimEkle;
};
