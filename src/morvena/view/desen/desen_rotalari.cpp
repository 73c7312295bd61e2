/*
 * Ties the route names of the pattern list and the pattern editor to factories, each building a
 * new screen when called.
 */
#include "morvena/view/desen/desen_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/desen/desen_edit_ekran.h"
#include "morvena/view/desen/desen_liste_ekran.h"

namespace DesenRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(DesenListeController::rota, [] { return new DesenListeEkran; });
    nav.kaydet(DesenEditController::rota, [] { return new DesenEditEkran; });
}
}
