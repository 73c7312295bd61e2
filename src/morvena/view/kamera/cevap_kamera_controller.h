#pragma once

#include "morvena/view/kamera/kamera_platform.h"

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <memory>

namespace kamera {

inline constexpr const char* cevapKameraEkranRota = "CevapKameraEkran";

// The key-text camera: one photograph of a written key; the screen returns its path, or nothing.
class CevapKameraController : public ControllerBase {
    Q_OBJECT
public:
    struct Baglantilar {
        std::function<std::shared_ptr<KameraPlatform>()> platform;  // none on this desktop
        std::function<void()> deklansorSesi;                       // default the camera sound
        std::function<void(QString)> hataGoster;                   // default the error notification
        std::function<void(std::any)> ekraniKapat;                 // default Navigasyon::pop
        bool isIos = false;
    };
    static Baglantilar& baglantilar();
    static void kameraListesiniSifirla();

    using ControllerBase::ControllerBase;
    ~CevapKameraController() override;

    QCoro::Task<void> kamerayiBaslat();
    QCoro::Task<void> uygulamaDurumuDegisti(bool isAktif);
    QCoro::Task<void> onFotografCek();
    void onKapat();
    void kameraBaglantisiniBirak();

    KameraBaglantisi* baglanti() const { return _baglanti.get(); }
    Gozlenebilir<bool> kameraHazir{false};

protected:
    void onClose() override;

private:
    std::unique_ptr<KameraBaglantisi> _baglanti;
    bool _uykudaBirakildi = false;  // released when the application went inactive
    std::shared_ptr<bool> _yasiyor = std::make_shared<bool>(true);
};

}
