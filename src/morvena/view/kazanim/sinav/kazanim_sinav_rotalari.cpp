/*
 * Registers the outcome list and editor routes first, then the exam's outcome page and the picker,
 * which opens that editor by its route.
 */
#include "morvena/view/kazanim/sinav/kazanim_sinav_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/kazanim/kazanim_rotalari.h"
#include "morvena/view/kazanim/sinav/kazanim_sec_ekran.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_ekran.h"

namespace KazanimSinavRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    KazanimRotalari::kaydet();
    nav.kaydet(SinavKazanimController::rota, [] { return new SinavKazanimEkran; });
    nav.kaydet(KazanimSecController::rota, [] { return new KazanimSecEkran; });
}
}
