#include "arayuz/ayar/dil/dil_kurulum.h"

#include "arayuz/ayar/dil/dil_ayar_ekrani.h"
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/dil/duzenlenen/dil_duzenleme_servis.h"
#include "arayuz/ayar/genel_ayar.h"

#include <nlohmann/json.hpp>

void dilServisleriniKur()
{
    DilBase::setDuzenlenmisKaynak([](QString etiket, bool isGenel) {
        return DilDuzenlemeServis::inst().getDilMapDuzenlenmisFromDilKod(std::move(etiket), isGenel);
    });
    DilBase::setArayuzLocaleKaynagi([] { return GenelAyar::inst().locale(); });
    GenelAyar::servisler().getDilData = [](const DilAyar& kayit, bool isSistem) {
        auto dil = getDilData(&kayit);
        if (dil && isSistem)
            dil->isSistem = true;
        return dil;
    };
    dilEkranlariniKaydet();
}
