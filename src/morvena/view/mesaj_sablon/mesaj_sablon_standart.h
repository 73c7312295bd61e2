#pragma once

#include "morvena/servis/standart_data_servis.h"

#include <qcoro/qcorotask.h>

// The five built-in result-message templates (ids 1 to 5, creation type 1). Every call builds
// fresh objects in the interface language of that moment.
class MesajSablonStandart {
public:
    using Sablon = std::shared_ptr<MesajSablonEntity>;

    static StandartDataServis::Liste<MesajSablonEntity> liste();
    static Sablon basit();
    static Sablon detayli();
    static Sablon dersSonuclariOzet();
    static Sablon dersSonuclariDetayli();
    static Sablon dersKazanimAnaliz();

    static Sablon _basitSablon();
    static Sablon _detayliSablon(const QString& ad, bool isDersSonuclariDetayli = false,
                                 bool isDersSonuclariOzet = false, bool isKazanimAnaliz = false);
    static Sablon _sistem(Sablon sablon, int64_t id);

    // Installs the missing ones in id order, then the data-change event once.
    static QCoro::Task<void> standartOlustur();
};
