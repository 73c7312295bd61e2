#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <cstdint>
#include <vector>

class ControllerBase;

// What the form, field and notice editors' controllers do alike.
class OptikEditHelper {
public:
    // The number a box holds, or the fallback when it holds none.
    static int64_t sayi(const QString& metin, int64_t yedek);
    // The option letters of every answer pattern, stored and built-in, in natural name order,
    // without empty ones. A failed read is logged at yer and gives what was read.
    static QCoro::Task<std::vector<QString>> desenMetinleri(QString yer);
    // Goes back with the result while the controller's screen is the current one.
    static void kapat(const ControllerBase* controller, std::any sonuc);
};
