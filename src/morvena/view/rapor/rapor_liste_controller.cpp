/*
 * Keeps the fixed table of report menus and swaps the list screen for the chosen menu. The screen
 * draws its rows from girisler(), disables those isAcilir() refuses and hands the clicked entry to
 * ac().
 */
#include "morvena/view/rapor/rapor_liste_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_ekran.h"

const std::vector<RaporListeGiris>& RaporListeController::girisler()
{
    // The list is built once, but titles and descriptions are functions, so each call reads the
    // language texts anew.
    static const std::vector<RaporListeGiris> liste = {
        {1, QStringLiteral("▥"), [] { return DilGenel::inst().itemRaporlari(Dil::inst().sinav()); },
         [] { return Dil::inst().sinavRaporlariAciklama(); }, SinavRaporEkran::rota},
        {2, QStringLiteral("↯"), [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()); },
         [] { return Dil::inst().sinavlarRaporlariAciklama(); }, sinavlar::SinavlarRaporEkran::rota},
        {3, QStringLiteral("☺"), [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().ogrenci()); },
         [] { return Dil::inst().ogrenciRaporlariAciklama(); }, ogrenciRaporRota},
    };
    return liste;
}

bool RaporListeController::isAcilir(const RaporListeGiris& giris)
{
    return Navigasyon::instance().kayitli(giris.rota);
}

void RaporListeController::ac(const RaporListeGiris& giris)
{
    // Returning before the pop keeps the list on screen when the chosen menu has no registered
    // route.
    if (!isAcilir(giris))
        return;
    Navigasyon& nav = Navigasyon::instance();
    // The route outlives this controller, which the pop releases.
    const QString rota = giris.rota;
    nav.pop();
    nav.push(rota);
}
