#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"

class QLabel;
class QLineEdit;
class QToolButton;

// The folder editor's screen: a close button, the title, a save button, the name field and
// the colour row.
class FormKlasorEditEkran : public EkranBase {
    Q_OBJECT
public:
    explicit FormKlasorEditEkran(QWidget* ebeveyn = nullptr);
    FormKlasorEditController* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QLabel* adMesaji() const { return _mesaj; }
    QToolButton* renkDugmesi() const { return _renk; }
    QToolButton* renkTemizleDugmesi() const { return _temizle; }

private:
    FormKlasorEditController* _c;
    QLineEdit* _ad;
    QLabel* _mesaj;
    QToolButton* _renk;
    QToolButton* _temizle;
    bool _dokunuldu = false;
};
