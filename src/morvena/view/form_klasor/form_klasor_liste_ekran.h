#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/form_klasor/form_klasor_liste_controller.h"

class AnimasyonluListe;
class QLabel;

// The form folder list screen: search bar, coloured rows, the add button and the busy overlay.
class FormKlasorListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit FormKlasorListeEkran(QWidget* ebeveyn = nullptr);
    FormKlasorListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }

private:
    FormKlasorListeController* _c;
    AnimasyonluListe* _liste;
    QLabel* _baslik;
};
