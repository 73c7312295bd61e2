#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QPointer>

// Sets a screen's busy flag for its lifetime and clears it on every way out, also when the
// controller is gone by then (the flag goes with it).
class MesgulBayragi {
public:
    MesgulBayragi(QObject* sahip, Gozlenebilir<bool>& bayrak) : _sahip(sahip), _bayrak(bayrak) { _bayrak.set(true); }
    ~MesgulBayragi()
    {
        if (_sahip)
            _bayrak.set(false);
    }
    MesgulBayragi(const MesgulBayragi&) = delete;
    MesgulBayragi& operator=(const MesgulBayragi&) = delete;

private:
    QPointer<QObject> _sahip;
    Gozlenebilir<bool>& _bayrak;
};
