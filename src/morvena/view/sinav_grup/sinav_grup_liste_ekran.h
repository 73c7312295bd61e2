#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sinav_grup/sinav_grup_liste_controller.h"

class AnimasyonluListe;
class QLabel;

// The exam-group list screen: search bar, coloured rows, the add button and the busy overlay.
class SinavGrupListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit SinavGrupListeEkran(QWidget* ebeveyn = nullptr);
    SinavGrupListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }

private:
    SinavGrupListeController* _c;
    AnimasyonluListe* _liste;
    QLabel* _baslik;
};
