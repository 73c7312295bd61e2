#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <optional>
#include <vector>

// Opens an exam's paper list (route "KagitListeEkran"). With papers, only those are listed and
// the list is read-only (the report-opened list).
struct KagitListeControllerArgument {
    SinavEntity sinav;
    std::optional<std::vector<KagitEntity>> kagitlar;
};
