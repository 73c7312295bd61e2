/*
 * Sets the shared list report to its detailed form, with answer counts, and names it.
 */
#include "morvena/view/rapor/sinav/net/detayli_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"

namespace sinav::net {

DetayliRapor::DetayliRapor(std::shared_ptr<KagitServis> servis) : NetListeRaporBase(std::move(servis), true) {}

QString DetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

}
