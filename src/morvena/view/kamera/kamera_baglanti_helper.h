#pragma once

#include "morvena/view/kamera/kamera_platform.h"

#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kamera {

// What the camera controllers do alike with their camera.
class KameraBaglantiHelper {
public:
    // Closes the connection without waiting for it; the task holds it until it ends.
    static void birak(std::unique_ptr<KameraBaglantisi>& baglanti);
    // The back camera, else the first. The list is read from the platform when empty and kept;
    // none without a platform or a camera.
    static QCoro::Task<std::optional<KameraTanim>> sec(std::shared_ptr<KameraPlatform> platform,
                                                        std::vector<KameraTanim>& liste);
    // A failure through the hook, or as an error notification when there is none.
    static void hataGoster(const std::function<void(QString)>& kanca, const QString& metin);
    // A camera that failed to start.
    static QString kameraHatasi(const KameraHatasi& e)
    {
        return QStringLiteral("Camera error ") + QString::fromUtf8(e.what());
    }

    // The application went inactive (false) or resumed (true): a pause releases a started camera,
    // and the resume after it starts the camera again. C is the controller (kamerayiBaslat,
    // baglanti, kameraBaglantisiniBirak); hazir its camera-ready flag, uykuda its paused flag.
    template <class C>
    static QCoro::Task<void> uygulamaDurumu(C& c, Gozlenebilir<bool>& hazir, bool& uykuda, bool isAktif)
    {
        if (isAktif && uykuda) {
            uykuda = false;
            co_await c.kamerayiBaslat();
            co_return;
        }
        if (!c.baglanti() || !c.baglanti()->isBaslatildi()) {
            hazir.set(false);
            co_return;
        }
        if (!isAktif) {
            hazir.set(false);
            uykuda = true;
            c.kameraBaglantisiniBirak();
            co_return;
        }
        co_await c.kamerayiBaslat();
    }
};

}
