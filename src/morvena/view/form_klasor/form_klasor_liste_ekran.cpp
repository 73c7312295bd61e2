/*
 * Instantiates the shared list screen for folders, as the header's extern declaration requires.
 */
#include "morvena/view/form_klasor/form_klasor_liste_ekran.h"

#include "morvena/view/renkli_kayit/renkli_kayit_liste_ekran_impl.h"

template class RenkliKayitListeEkran<FormKlasorListeController>;
