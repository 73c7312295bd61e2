/*
 * Pairs the route names of the student screens with factories in the navigator, so that a later
 * push by name can open them. No screen is built here.
 */
#include "morvena/view/ogrenci/ogrenci_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/resim_gosterici.h"
#include "morvena/view/ogrenci/ogrenci_edit_ekran.h"
#include "morvena/view/ogrenci/ogrenci_liste_ekran.h"
#include "morvena/view/ogrenci/puanlari_eokula_aktar_ekran.h"

namespace OgrenciRotalari {
void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(OgrenciEditController::rota, [] { return new OgrenciEditEkran; });
    nav.kaydet(OgrenciListeController::rota, [] { return new OgrenciListeEkran; });
    nav.kaydet(PuanlariEokulaAktarEkran::rota, [] { return new PuanlariEokulaAktarEkran; });
    // This route is tested first, as is the viewer's below, so a registration made earlier keeps
    // its factory.
    if (!nav.kayitli(DosyaController::rota))
        nav.kaydet(DosyaController::rota, [] { return new DosyaEkran; });
    // A row's photo opens in the image viewer.
    if (!nav.kayitli(ResimGostericiController::rota))
        nav.kaydet(ResimGostericiController::rota, [] { return new ResimGostericiEkran; });
}
}
