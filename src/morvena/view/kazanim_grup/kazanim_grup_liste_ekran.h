#pragma once

#include "morvena/view/ders/ad_liste_ekran.h"
#include "morvena/view/kazanim_grup/kazanim_grup_liste_controller.h"

// The outcome-group list screen.
class KazanimGrupListeEkran : public AdListeEkran<KazanimGrupListeController> {
    Q_OBJECT
public:
    using AdListeEkran::AdListeEkran;
};
