#pragma once

#include "morvena/view/ders/ad_liste_ekran.h"
#include "morvena/view/desen/desen_liste_controller.h"

// The pattern list screen.
class DesenListeEkran : public AdListeEkran<DesenListeController> {
    Q_OBJECT
public:
    using AdListeEkran::AdListeEkran;
};
