/*
 * Fills the picker's observed list with the full language list or the search matches, and closes
 * the screen with the chosen entry.
 */
#include "arayuz/ayar/dil/duzenlenen/dil_secim_controller.h"

#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/motor/navigasyon.h"

void DilSecimController::yuklendi()
{
    gosterilenler.ata(dilDataListe());
}

void DilSecimController::onAra(const QString& metin)
{
    gosterilenler.ata(dilDataAra(metin));
}

void DilSecimController::onKapat(std::shared_ptr<DilData> dil)
{
    Navigasyon::instance().pop(std::any(std::move(dil)));
}
