#pragma once

#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/uniq_id_helper.h"

#include <QString>

#include <cstdint>

// Opens a fresh main database in the folder, new ids made with device number 7. The test closes
// it with Veritabani::inst().kapat().
inline void testVeritabaniniAc(const QString& klasor)
{
    Veritabani::setVeritabaniKlasoru(klasor);
    UniqIdHelper::sifirla();
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
    Veritabani::inst().init();
}
