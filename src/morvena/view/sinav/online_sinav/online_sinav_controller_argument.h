#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <memory>

// The online exam screen's argument: the exam record it edits a working copy of.
struct OnlineSinavControllerArgument {
    std::shared_ptr<SinavEntity> sinav;
};
