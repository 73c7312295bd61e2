#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_edit_ekran.h"
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"

extern template class RenkliKayitEditEkran<FormKlasorEditController>;

// The folder editor's screen: a close button, the title, a save button, the name field and
// the colour row.
class FormKlasorEditEkran : public RenkliKayitEditEkran<FormKlasorEditController> {
    Q_OBJECT
public:
    explicit FormKlasorEditEkran(QWidget* ebeveyn = nullptr) : RenkliKayitEditEkran(ebeveyn) {}
};
