#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <optional>
#include <vector>

// Opens the per-student result sharing (route "OgrenciSonuclariniPaylasEkran"); without papers
// every paper of the exam is listed.
struct OgrenciSonuclariniPaylasControllerArgument {
    SinavEntity sinav;
    std::optional<std::vector<KagitEntity>> kagitlar;
};
