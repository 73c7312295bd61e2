/*
 * Sets up the per-student report menu by handing one controller and its static entry list to the
 * shared menu base.
 */
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_ekran.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"

namespace ogrenci {

void OgrenciRaporEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new OgrenciRaporEkran; });
    // The menu's entries open this report screen, so its routes are registered along with the
    // menu's.
    RaporEkran::rotalariKaydet();
}

OgrenciRaporEkran::OgrenciRaporEkran(QWidget* ebeveyn) : RaporMenuEkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("ogrenciRaporEkran"));
    _c = controllerAta(std::make_unique<OgrenciRaporController>());
    _karsilastirmaMenuKur(_c, OgrenciRaporController::girisler());
}

}
