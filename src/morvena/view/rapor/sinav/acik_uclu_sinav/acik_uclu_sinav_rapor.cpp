/*
 * Builds the open-ended exam report for the given papers and has the report service save it.
 */
#include "morvena/view/rapor/sinav/acik_uclu_sinav/acik_uclu_sinav_rapor.h"

#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "morvena/core/dil.h"

namespace sinav::acik_uclu_sinav {

QString AcikUcluSinavRapor::raporAd() const { return Dil::inst().acikUcluSinavAnaliz(); }

QCoro::Task<void> AcikUcluSinavRapor::kaydet(std::shared_ptr<KagitServis> kagitServis)
{
    // The coroutine frame owns the report and the busy flag, so both outlive the awaited save.
    auto rapor = std::make_shared<AcikUcluSinavRapor>(std::move(kagitServis));
    auto mesgul = std::make_shared<Gozlenebilir<bool>>(false);
    RaporServis servis(*mesgul, *rapor);
    auto t = servis.kaydet();
    co_await t;
}

}
