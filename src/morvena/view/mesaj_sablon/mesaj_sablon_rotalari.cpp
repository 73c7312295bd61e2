/*
 * Ties both template routes to functions that create a new screen on each call; kaydet has to run
 * before either route is opened.
 */
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"

namespace MesajSablonRotalari {

void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(MesajSablonListeController::rota, [] { return new MesajSablonListeEkran; });
    nav.kaydet(MesajSablonEditController::rota, [] { return new MesajSablonEditEkran; });
}

}
