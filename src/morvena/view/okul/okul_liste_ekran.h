#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/okul/okul_liste_controller.h"

class AnimasyonluListe;
class QLabel;
class QToolButton;

// The school list screen: search bar, rows, the add button and the busy overlay.
class OkulListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OkulListeEkran(QWidget* ebeveyn = nullptr);
    OkulListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }

private:
    void geri();

    OkulListeController* _c;
    AnimasyonluListe* _liste;
    QLabel* _baslik;
};
