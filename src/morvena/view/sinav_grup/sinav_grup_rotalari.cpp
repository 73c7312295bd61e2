/*
 * Gives the navigator a factory for the exam-group list and one for the editor, each under its
 * controller's route, so running a factory builds a new screen.
 */
#include "morvena/view/sinav_grup/sinav_grup_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_ekran.h"
#include "morvena/view/sinav_grup/sinav_grup_liste_ekran.h"

namespace SinavGrupRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(SinavGrupListeController::rota, [] { return new SinavGrupListeEkran; });
    nav.kaydet(SinavGrupEditController::rota, [] { return new SinavGrupEditEkran; });
}
}
