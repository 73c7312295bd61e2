/*
 * Ties the two layout routes to factories that build a new screen on every call, so it has to run
 * before either route is opened.
 */
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_edit_ekran.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_liste_ekran.h"

namespace YerlesimRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(YerlesimListeController::rota, [] { return new YerlesimListeEkran; });
    nav.kaydet(YerlesimEditController::rota, [] { return new YerlesimEditEkran; });
}
}
