/*
 * Gives the navigator a factory for the outcome list and the outcome editor, each under its
 * controller's route, and adds the file list's route only if it is not registered yet.
 */
#include "morvena/view/kazanim/kazanim_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/view/kazanim/kazanim_edit_ekran.h"
#include "morvena/view/kazanim/kazanim_liste_ekran.h"

namespace KazanimRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(KazanimListeController::rota, [] { return new KazanimListeEkran; });
    nav.kaydet(KazanimEditController::rota, [] { return new KazanimEditEkran; });
    // The spreadsheets are shown in the file list.
    if (!nav.kayitli(DosyaController::rota))
        nav.kaydet(DosyaController::rota, [] { return new DosyaEkran; });
}
}
