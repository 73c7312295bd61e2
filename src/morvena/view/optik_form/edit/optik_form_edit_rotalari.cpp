#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/optik_form/edit/hizli_edit_ekran.h"

namespace OptikFormEditRotalari {
void kaydet()
{
    Navigasyon::instance().kaydet(HizliEditController::rota, [] { return new HizliEditEkran; });
}
}
