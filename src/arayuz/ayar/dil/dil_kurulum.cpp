/*
 * Registers callbacks that reach their singletons and the device data only when they are called,
 * so this function itself loads no translation and asks for no locale. Only the language screens
 * are registered directly.
 */
#include "arayuz/ayar/dil/dil_kurulum.h"

#include "arayuz/ayar/dil/dil_ayar_ekrani.h"
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/dil/duzenlenen/dil_duzenleme_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"

#include <nlohmann/json.hpp>

void dilServisleriniKur()
{
    DilBase::setDuzenlenmisKaynak([](QString etiket, bool isGenel) {
        return DilDuzenlemeServis::inst().getDilMapDuzenlenmisFromDilKod(std::move(etiket), isGenel);
    });
    DilBase::setArayuzLocaleKaynagi([] { return GenelAyar::inst().locale(); });
    DilBase::setSistemDilKoduKaynagi([] { return CihazData::getCihazSistemLanguageCode(); });
    DilDuzenlemeServis::setYukleyici([](QString ad, QByteArray icerik) {
        return CihazServis::inst().dildosyasiGonder(std::move(ad), std::move(icerik));
    });
    GenelAyar::servisler().getDilData = [](const DilAyar& kayit, bool isSistem) {
        // The system mark goes on the copy getDilData makes, so the shared list stays unmarked; an
        // unknown language passes through as null.
        auto dil = getDilData(&kayit);
        if (dil && isSistem)
            dil->isSistem = true;
        return dil;
    };
    dilEkranlariniKaydet();
}
