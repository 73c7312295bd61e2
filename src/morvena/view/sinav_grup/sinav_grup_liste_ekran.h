#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_liste_ekran.h"
#include "morvena/view/sinav_grup/sinav_grup_liste_controller.h"

extern template class RenkliKayitListeEkran<SinavGrupListeController>;

// The exam-group list screen: search bar, coloured rows, the add button and the busy overlay.
class SinavGrupListeEkran : public RenkliKayitListeEkran<SinavGrupListeController> {
    Q_OBJECT
public:
    explicit SinavGrupListeEkran(QWidget* ebeveyn = nullptr) : RenkliKayitListeEkran(ebeveyn) {}
};
