#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <memory>

// The per-exam report menu's argument: the exam, or none (the menu then asks for one).
struct SinavRaporControllerArgument {
    std::shared_ptr<SinavEntity> sinav;
};
