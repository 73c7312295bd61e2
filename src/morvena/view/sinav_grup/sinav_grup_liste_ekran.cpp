/*
 * Instantiates the shared record-list screen template for the exam-group list's controller.
 */
#include "morvena/view/sinav_grup/sinav_grup_liste_ekran.h"

#include "morvena/view/renkli_kayit/renkli_kayit_liste_ekran_impl.h"

template class RenkliKayitListeEkran<SinavGrupListeController>;
