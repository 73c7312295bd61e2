#pragma once

#include "morvena/view/ders/ad_edit_ekran.h"
#include "morvena/view/desen/desen_liste_controller.h"

// The pattern editor screen.
class DesenEditEkran : public AdEditEkran<DesenEditController> {
    Q_OBJECT
public:
    using AdEditEkran::AdEditEkran;
};
