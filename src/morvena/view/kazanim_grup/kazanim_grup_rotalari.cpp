/*
 * Ties each outcome-group route to a factory that makes a new screen, so it has to run before
 * either route is opened.
 */
#include "morvena/view/kazanim_grup/kazanim_grup_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/kazanim_grup/kazanim_grup_edit_ekran.h"
#include "morvena/view/kazanim_grup/kazanim_grup_liste_ekran.h"

namespace KazanimGrupRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(KazanimGrupListeController::rota, [] { return new KazanimGrupListeEkran; });
    nav.kaydet(KazanimGrupEditController::rota, [] { return new KazanimGrupEditEkran; });
}
}
