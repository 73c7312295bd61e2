/*
 * Gives the navigator a factory for each route, each returning a new screen. It has to run before
 * those routes are pushed; the list screen registers itself.
 */
#include "morvena/view/sinav/sinav_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/sinav/acik_uclu_sinav/sinav_soru_puanlari_ekran.h"
#include "morvena/view/sinav/sinav_edit_ekran.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"

namespace SinavRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(SinavEditController::rota, [] { return new SinavEditEkran; });
    nav.kaydet(SinavSoruPuanlariController::rota, [] { return new SinavSoruPuanlariEkran; });
    SinavListeEkran::kaydet();
}
}
