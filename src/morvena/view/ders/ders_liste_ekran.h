#pragma once

#include "morvena/view/ders/ad_liste_ekran.h"
#include "morvena/view/ders/ders_liste_controller.h"

// The course list screen.
class DersListeEkran : public AdListeEkran<DersListeController> {
    Q_OBJECT
public:
    using AdListeEkran::AdListeEkran;
};
