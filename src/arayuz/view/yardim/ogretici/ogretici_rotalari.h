#pragma once

#include "morvenamodel/model/ogretici/ogretici_entity.h"

#include <QString>

namespace OgreticiRota {
// Registers the tutorial list, group, what's-new and step-viewer screens and the assistant panel.
void kaydet();
}

struct GrupOgreticileriControllerArgument {
    OgreticiGrupEntity grup;
};
