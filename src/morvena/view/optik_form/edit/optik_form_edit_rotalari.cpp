/*
 * Ties each editor's route name to a factory that builds its screen on request; the routes have to
 * be registered here before the navigator can open them, and each call of a factory gives a new
 * screen.
 */
#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/optik_form/alan/alan_edit_ekran.h"
#include "morvena/view/optik_form/alan/uyari_edit_ekran.h"
#include "morvena/view/optik_form/edit/gelismis_edit_ekran.h"
#include "morvena/view/optik_form/edit/hizli_edit_ekran.h"

namespace OptikFormEditRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(HizliEditController::rota, [] { return new HizliEditEkran; });
    nav.kaydet(GelismisEditController::rota, [] { return new GelismisEditEkran; });
    nav.kaydet(AlanEditController::rota, [] { return new AlanEditEkran; });
    nav.kaydet(UyariEditController::rota, [] { return new UyariEditEkran; });
}
}
