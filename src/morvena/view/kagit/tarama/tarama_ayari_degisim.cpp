/*
 * Turns the settings route into an awaited call whose untyped result is read back as a change
 * record.
 */
#include "morvena/view/kagit/tarama/tarama_ayari_degisim.h"

#include "arayuz/motor/navigasyon.h"

#include <QString>

namespace kagit {

QCoro::Task<TaramaAyariDegisim> taramaAyarlariEkraniAc(Ayar ayar)
{
    auto t = Navigasyon::instance().pushBekle(QLatin1String(taramaAyarlariRota), TaramaAyarlariControllerArguments{ayar});
    const std::any sonuc = co_await t;
    // The pointer form gives null instead of throwing when the result is empty or of another type.
    if (const auto* d = std::any_cast<TaramaAyariDegisim>(&sonuc))
        co_return *d;
    co_return TaramaAyariDegisim{};
}

}
