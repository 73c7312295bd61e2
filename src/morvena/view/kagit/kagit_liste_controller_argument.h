#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <memory>
#include <optional>
#include <vector>

// The paper list's argument: the exam, and only these papers when given (the report-opened list).
struct KagitListeControllerArgument {
    std::shared_ptr<SinavEntity> sinav;
    std::optional<std::vector<KagitEntity>> kagitlar;
};
