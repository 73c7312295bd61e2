#pragma once

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "morvena/core/dil.h"

#include <qcoro/qcorotask.h>

// The Turkish catalogues, so that dialogs are told apart by their texts.
inline void kagitTurkceYukle()
{
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));
}
