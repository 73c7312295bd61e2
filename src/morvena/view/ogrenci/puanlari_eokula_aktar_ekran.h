#pragma once

#include "arayuz/motor/ekran_base.h"

// Sending exam scores to e-Okul. The exam list offers it on phones only; on the desktop its entry
// warns instead, so the screen is registered but holds nothing.
class PuanlariEokulaAktarEkran : public EkranBase {
public:
    static constexpr const char* rota = "PuanlariEokulaAktarEkran";
    using EkranBase::EkranBase;
};
