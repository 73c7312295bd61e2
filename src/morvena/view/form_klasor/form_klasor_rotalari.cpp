/*
 * Ties the route names of the folder list and the folder editor to factories, each building a new
 * screen when called.
 */
#include "morvena/view/form_klasor/form_klasor_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/form_klasor/form_klasor_edit_ekran.h"
#include "morvena/view/form_klasor/form_klasor_liste_ekran.h"

namespace FormKlasorRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(FormKlasorListeController::rota, [] { return new FormKlasorListeEkran; });
    nav.kaydet(FormKlasorEditController::rota, [] { return new FormKlasorEditEkran; });
}
}
