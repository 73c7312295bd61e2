/*
 * Decides whether an application event starts a synchronisation and, if so, awaits the callback
 * held in GenelAyar, with kind 1 and notices off. The callback is looked up before the timing
 * setting, so without one the setting is not read.
 */
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"

#include <QDebug>

// Value 3 does not include value 2: it runs at start and after a data change, but not when a
// screen closes. Value 0 matches no case, so no event runs anything.
bool EsitlemeOlayIsleyici::isCalistirir(EsitlemeOlayType olay, int zamanlama)
{
    switch (olay) {
    case EsitlemeOlayType::uygulamaBasladi:
        return zamanlama == 1 || zamanlama == 2 || zamanlama == 3;
    case EsitlemeOlayType::ekranKapatildi:
        return zamanlama == 2;
    case EsitlemeOlayType::veriDegisti:
        return zamanlama == 3;
    }
    return false;
}

QCoro::Task<> EsitlemeOlayIsleyici::olay(EsitlemeOlayType olay)
{
    // Copied: the callback may be replaced while a run is in flight.
    const GenelAyar::EsitlemeFonksiyonu fonksiyon = GenelAyar::inst().esitlemeFonksiyonu;
    if (!fonksiyon) {
        qDebug() << "Veritabanı tanımlı değil EsitlemeOlayIsleyici";
        co_return;
    }
    const int zamanlama = GenelAyar::inst().ayarServis().esitlemeZamanlamaType();
    if (!isCalistirir(olay, zamanlama))
        co_return;
    auto gorev = fonksiyon(1, false);
    co_await gorev;
}
