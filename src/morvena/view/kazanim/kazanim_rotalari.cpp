#include "morvena/view/kazanim/kazanim_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/kazanim/kazanim_edit_ekran.h"
#include "morvena/view/kazanim/kazanim_liste_ekran.h"

namespace KazanimRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(KazanimListeController::rota, [] { return new KazanimListeEkran; });
    nav.kaydet(KazanimEditController::rota, [] { return new KazanimEditEkran; });
}
}
