#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <cstdint>

namespace optik_form {

// The settings of the optical-form screens (group 16).
class Ayar : public AyarBase {
public:
    static constexpr int64_t grupId = 16;
    int64_t ayarGrupId() const override { return grupId; }

    // Reading performance: 0 high (the default), 1 low. High prints the form lighter where the
    // reader needs no ink.
    int64_t okumaPerformansi() const;
    bool setOkumaPerformansi(int64_t deger);
    bool isOkumaPerformansiYuksek() const { return okumaPerformansi() == 0; }
};

}
