#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <memory>
#include <vector>

// The multi-exam report menu's argument: the exams to compare.
struct SinavlarRaporControllerArgument {
    std::vector<std::shared_ptr<SinavEntity>> sinavlar;
};
