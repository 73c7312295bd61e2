#pragma once

#include "runner/lumeno/kanal_kayit.h"

#include <array>

// One plugin of the runner: its name and the registration function that puts its channel handler
// into the registrar the engine hands out for that name.
struct EklentiTanim {
    const char* ad;
    const char* kanal;
    void (*kaydet)(KanalKaydedici& kaydedici);
};

// The twelve plugins, in registration order.
const std::array<EklentiTanim, 12>& eklentiTablosu();

// Registers every plugin, one after the other, in the table's order.
void eklentileriKaydet(EklentiKayitci& kayitci);
