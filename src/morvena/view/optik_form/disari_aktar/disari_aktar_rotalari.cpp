/*
 * Enters this folder's screens in the navigator: the settings screen through its own function, the
 * other two under their controllers' routes.
 */
#include "morvena/view/optik_form/disari_aktar/disari_aktar_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/optik_form/disari_aktar/ayar_ekran.h"
#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_ekran.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_ekran.h"

namespace DisariAktarRotalari {
void kaydet()
{
    optik_form::AyarEkran::kaydet();
    // The lambda builds a new screen per call, so none exists at registration.
    Navigasyon::instance().kaydet(optik_form::OgrencileriYazController::rota,
                                  [] { return new optik_form::OgrencileriYazEkran; });
    Navigasyon::instance().kaydet(optik_form::OnizlemeController::rota, [] { return new optik_form::OnizlemeEkran; });
}
}
