#pragma once

#include <QString>

#include <cstdint>

namespace smsgonderici {

// The result of one send: on success the provider's status text, the SMS it counted and the cost
// in Turkish lira; on failure the provider's or the error's text.
struct GonderimSonucData {
    bool isBasarili = false;
    QString mesaj;
    int64_t smsSayisi = 0;
    double tutar = 0;
};

}
