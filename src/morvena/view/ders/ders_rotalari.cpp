/*
 * Gives the navigator a route name and a factory for each course screen; every factory call builds
 * a new screen.
 */
#include "morvena/view/ders/ders_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/ders/ders_edit_ekran.h"
#include "morvena/view/ders/ders_liste_ekran.h"

namespace DersRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(DersListeController::rota, [] { return new DersListeEkran; });
    nav.kaydet(DersEditController::rota, [] { return new DersEditEkran; });
}
}
