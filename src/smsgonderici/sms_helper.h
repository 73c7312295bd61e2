#pragma once

#include <qcoro/qcorotask.h>

namespace smsgonderici {

class SmsHelper {
public:
    // Asks for the provider of a new account: 1 Güven SMS, 2 Vatan SMS, 0 when closed without a choice.
    static QCoro::Task<int> getSaglayiciType();
};

}
