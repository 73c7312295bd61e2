/*
 * Instantiates the shared record-editor screen template for the exam-group editor's controller.
 */
#include "morvena/view/sinav_grup/sinav_grup_edit_ekran.h"

#include "morvena/view/renkli_kayit/renkli_kayit_edit_ekran_impl.h"

template class RenkliKayitEditEkran<SinavGrupEditController>;
