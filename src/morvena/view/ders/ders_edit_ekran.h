#pragma once

#include "morvena/view/ders/ad_edit_ekran.h"
#include "morvena/view/ders/ders_liste_controller.h"

// The course editor screen.
class DersEditEkran : public AdEditEkran<DersEditController> {
    Q_OBJECT
public:
    using AdEditEkran::AdEditEkran;
};
