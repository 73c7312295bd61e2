#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <memory>
#include <optional>
#include <vector>

// The result sharing screen's argument: the exam, and the papers to list (all of the exam's when absent).
struct OgrenciSonuclariniPaylasControllerArgument {
    std::shared_ptr<SinavEntity> sinav;
    std::optional<std::vector<KagitEntity>> kagitlar;
};
