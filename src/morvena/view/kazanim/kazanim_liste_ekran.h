#pragma once

#include "morvena/view/ders/ad_liste_ekran.h"
#include "morvena/view/kazanim/kazanim_liste_controller.h"

// The outcome list screen.
class KazanimListeEkran : public AdListeEkran<KazanimListeController> {
    Q_OBJECT
public:
    using AdListeEkran::AdListeEkran;
};
