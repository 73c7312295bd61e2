#pragma once

#include "morvena/view/ders/ad_edit_ekran.h"
#include "morvena/view/kazanim_grup/kazanim_grup_liste_controller.h"

// The outcome-group editor screen.
class KazanimGrupEditEkran : public AdEditEkran<KazanimGrupEditController> {
    Q_OBJECT
public:
    using AdEditEkran::AdEditEkran;
};
