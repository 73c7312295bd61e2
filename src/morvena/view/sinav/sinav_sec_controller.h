#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <qcoro/qcorotask.h>

#include <memory>

using SinavPtr = std::shared_ptr<SinavEntity>;

// How the exam list is opened.
struct SinavListeControllerArgument {
    bool isSecimModu = false;
};

// Picking an exam for the screens that work on one.
class SinavSecController {
public:
    // The exams to pick from, newest first (archived ones last), and the chosen one; none when
    // the list was closed without a choice.
    static QCoro::Task<SinavPtr> sinavSec();
};
