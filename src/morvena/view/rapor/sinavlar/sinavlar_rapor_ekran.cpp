/*
 * Registers the multi-exam menu under its route together with the report screen's routes; each
 * instance creates its controller first, because the menu is built from it and the entry list.
 */
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_ekran.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"

namespace sinavlar {

void SinavlarRaporEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new SinavlarRaporEkran; });
    RaporEkran::rotalariKaydet();
}

SinavlarRaporEkran::SinavlarRaporEkran(QWidget* ebeveyn) : RaporMenuEkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("sinavlarRaporEkran"));
    _c = controllerAta(std::make_unique<SinavRaporController>());
    _karsilastirmaMenuKur(_c, SinavRaporController::girisler());
}

}
