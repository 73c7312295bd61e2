/*
 * Ties both school routes to functions that build a new screen per call; kaydet must run before
 * either route is opened.
 */
#include "morvena/view/okul/okul_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/okul/okul_edit_ekran.h"
#include "morvena/view/okul/okul_liste_ekran.h"

namespace OkulRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(OkulListeController::rota, [] { return new OkulListeEkran; });
    nav.kaydet(OkulEditController::rota, [] { return new OkulEditEkran; });
}
}
