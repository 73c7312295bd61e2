#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_liste_ekran.h"
#include "morvena/view/form_klasor/form_klasor_liste_controller.h"

extern template class RenkliKayitListeEkran<FormKlasorListeController>;

// The form folder list screen: search bar, coloured rows, the add button and the busy overlay.
class FormKlasorListeEkran : public RenkliKayitListeEkran<FormKlasorListeController> {
    Q_OBJECT
public:
    explicit FormKlasorListeEkran(QWidget* ebeveyn = nullptr) : RenkliKayitListeEkran(ebeveyn) {}
};
