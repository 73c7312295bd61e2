#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_edit_ekran.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"

extern template class RenkliKayitEditEkran<SinavGrupEditController>;

// The exam-group editor's screen: a close button, the title, a save button, the name field and
// the colour row.
class SinavGrupEditEkran : public RenkliKayitEditEkran<SinavGrupEditController> {
    Q_OBJECT
public:
    explicit SinavGrupEditEkran(QWidget* ebeveyn = nullptr) : RenkliKayitEditEkran(ebeveyn) {}
};
