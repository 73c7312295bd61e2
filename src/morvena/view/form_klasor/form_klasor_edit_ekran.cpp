/*
 * Instantiates the shared editor screen for folders, as the header's extern declaration requires.
 */
#include "morvena/view/form_klasor/form_klasor_edit_ekran.h"

#include "morvena/view/renkli_kayit/renkli_kayit_edit_ekran_impl.h"

template class RenkliKayitEditEkran<FormKlasorEditController>;
