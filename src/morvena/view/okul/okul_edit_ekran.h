#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/okul/okul_edit_controller.h"

class QLabel;
class QLineEdit;

// The school editor's screen: a close button, the title, a save button and the name field.
class OkulEditEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OkulEditEkran(QWidget* ebeveyn = nullptr);
    OkulEditController* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QLabel* adMesaji() const { return _mesaj; }

private:
    OkulEditController* _c;
    QLineEdit* _ad;
    QLabel* _mesaj;
    bool _dokunuldu = false;
};
