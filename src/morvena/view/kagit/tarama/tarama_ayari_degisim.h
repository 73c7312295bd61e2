#pragma once

#include "morvena/view/kagit/kagit_ayar.h"

#include <qcoro/qcorotask.h>

namespace kagit {

// What the scanning settings screen changed; flags are only ever set.
struct TaramaAyariDegisim {
    bool isKameraDegisti = false;    // the camera must restart
    bool isOkuyucuDegisti = false;   // the sheet reader needs its settings again
    bool isGorunumDegisti = false;   // the camera view must be redrawn
};

struct TaramaAyarlariControllerArguments {
    Ayar ayar;
};

inline constexpr const char* taramaAyarlariRota = "TaramaAyarlariEkran";

// Opens the scanning settings screen and waits for it: its change record when it closed with
// one, else a record with every flag false (the changes made stay stored all the same).
QCoro::Task<TaramaAyariDegisim> taramaAyarlariEkraniAc(Ayar ayar);

}
