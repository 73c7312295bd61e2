#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

// The engine's system-interface requests: the immersive mode (overlays hidden) or the manual
// mode with the chosen overlays. The desktop handles neither, so the default does nothing.
class SistemArayuzu {
public:
    virtual ~SistemArayuzu() = default;
    // A failure is thrown as std::exception.
    virtual QCoro::Task<void> immersiveMod() = 0;
    virtual QCoro::Task<void> manuelMod(bool ust, bool alt) = 0;
};

// Shows or hides the system overlays (status and navigation bars) by the full-screen setting.
// A failure never reaches the caller: it is shown as an error notice and logged.
class SistemHelper {
public:
    static QCoro::Task<void> kaplamalariGizle();
    static QCoro::Task<void> kaplamalariGoster();
    // Hides the overlays while full screen is on (global setting 21 is 0), shows them otherwise.
    static QCoro::Task<void> kaplamalariSifirla();

    static void setArayuz(std::shared_ptr<SistemArayuzu> arayuz);
    static SistemArayuzu& arayuz();
};
