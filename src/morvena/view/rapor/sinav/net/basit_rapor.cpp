/*
 * Sets the shared list report to its simple form, without answer counts, and names it.
 */
#include "morvena/view/rapor/sinav/net/basit_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"

namespace sinav::net {

BasitRapor::BasitRapor(std::shared_ptr<KagitServis> servis) : NetListeRaporBase(std::move(servis), false) {}

QString BasitRapor::raporAd() const { return DilGenel::inst().basit(); }

}
