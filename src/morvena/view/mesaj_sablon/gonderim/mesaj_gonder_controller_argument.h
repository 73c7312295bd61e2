#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <memory>

// The result-message screen's argument: the exam whose results are sent.
struct MesajGonderControllerArgument {
    std::shared_ptr<SinavEntity> sinav;
};
