#pragma once

#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"

#include <QTimer>

#include <qcoro/qcorosignal.h>

// A reader whose preparation waits until the test lets it go: a paper list's load holds there,
// after its first rows are shown and before the whole set is read, for as long as the test needs.
class TutulanOkuyucu : public IsolateOkuyucu {
public:
    TutulanOkuyucu() { _birak.setSingleShot(true); }
    QCoro::Task<void> hazirla() override
    {
        if (!_serbest)
            co_await qCoro(&_birak, &QTimer::timeout);
    }
    void birak()
    {
        _serbest = true;
        _birak.start(0);
    }

private:
    QTimer _birak;
    bool _serbest = false;
};
