#pragma once

#include "arayuz/core/ad_deger.h"

#include <optional>
#include <vector>

// The fixed option lists the editors of forms, form fields, notices and exams choose a stored
// integer from. Each list is built on first use, taking its texts from the catalogues then.
class DataSabitleri {
public:
    using Liste = std::vector<AdDeger>;

    static const Liste& duzeltmeTypeListe();
    static const Liste& yonTypeListe();
    static const Liste& formUyariTypeListe();
    static const Liste& formAlanTypeListe();
    static const Liste& kagitTypeListe();
    static const Liste& sinavTypeListe();
    static const Liste& denemeTypeListe();
    static const Liste& onlineSinavCevaplamaSureTypeListe();
    static const Liste& sinavDurumTypeListe();

    // The first entry whose value equals `deger`, or nothing.
    static std::optional<AdDeger> getVal(qint64 deger, const Liste& liste);
};
