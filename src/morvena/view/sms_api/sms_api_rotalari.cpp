/*
 * Gives the navigator one factory per route, keyed by the route constant of the screen's
 * controller. Each factory call creates a new screen, so registering builds none.
 */
#include "morvena/view/sms_api/sms_api_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_ekran.h"
#include "morvena/view/sms_api/sms_api_liste_ekran.h"

namespace SmsApiRotalari {

void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(SmsApiListeController::rota, [] { return new SmsApiListeEkran; });
    nav.kaydet(GuvenSmsEditController::rota, [] { return new GuvenSmsEditEkran; });
    nav.kaydet(VatanSmsEditController::rota, [] { return new VatanSmsEditEkran; });
}

}
