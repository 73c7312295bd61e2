#pragma once

#include "morvenamodel/esitleme/esitleme_olay_type.h"

#include <QCoro/QCoroTask>

// The data-change event hook. By the timing setting (global setting 7: 0 manual, 1 at start,
// 2 also when a screen closes, 3 also after every change) it runs the synchronisation callback that
// start-up registered. Raisers start it and do not wait for it.
class EsitlemeOlayIsleyici {
public:
    static QCoro::Task<> olay(EsitlemeOlayType olay);
    // Whether the event runs a synchronisation under the timing setting.
    static bool isCalistirir(EsitlemeOlayType olay, int zamanlama);
};
