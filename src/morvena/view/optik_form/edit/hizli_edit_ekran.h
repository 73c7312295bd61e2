#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The quick editor's screen: a close button, the title, the save button and the six inputs in
// one frame, each with its message under it.
class HizliEditEkran : public EkranBase {
    Q_OBJECT
public:
    explicit HizliEditEkran(QWidget* ebeveyn = nullptr);
    HizliEditController* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QCheckBox* kitapcikAnahtari() const { return _kitapcik; }
    QComboBox* kitapcikSecici() const { return _kitapcikDesen; }
    QLineEdit* numaraAlani() const { return _numara; }
    QComboBox* numaraSecici() const { return _numaraDesen; }
    QLineEdit* soruAlani() const { return _soru; }
    QComboBox* cevapSecici() const { return _cevapDesen; }
    QLabel* baslikEtiketi() const { return _baslik; }

private:
    QLineEdit* _ad;
    QCheckBox* _kitapcik;
    QComboBox* _kitapcikDesen;
    QLineEdit* _numara;
    QComboBox* _numaraDesen;
    QLineEdit* _soru;
    QComboBox* _cevapDesen;
    QLabel* _baslik;
    HizliEditController* _c;
    bool _hepsiniGoster = false;
};
