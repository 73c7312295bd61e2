#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QWidget;

namespace kamera {

enum class KameraYon { arka, on, harici };

// One camera of the device.
struct KameraTanim {
    QString ad;
    KameraYon yon = KameraYon::arka;
};

// The resolution presets a camera connection is created with.
enum class KameraCozunurluk { dusuk, orta, yuksek, cokYuksek, ultraYuksek, maksimum };

// One image of the stream, in YUV 4:2:0.
struct KameraFrame {
    int genislik = 0;
    int yukseklik = 0;
    QByteArray veri;
};

// What creating or initialising a connection throws when the camera fails.
class KameraHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A connection to one camera: no audio, YUV 4:2:0 frames, automatic focus, exposure and flash.
class KameraBaglantisi {
public:
    virtual ~KameraBaglantisi() = default;
    virtual QCoro::Task<void> baslat() = 0;  // throws KameraHatasi
    virtual bool isBaslatildi() const = 0;
    virtual void yonuKilitle() = 0;
    virtual bool isAkiyor() const = 0;
    virtual void akisiBaslat(std::function<void(KameraFrame)> frameAlindi) = 0;
    virtual QCoro::Task<void> kapat() = 0;
    // A still picture: the file written, or none.
    virtual QCoro::Task<std::optional<QString>> fotografCek() { co_return std::nullopt; }
    // The live preview, parented to (and owned by) the camera view; none leaves the view dark.
    virtual QWidget* onizlemeOlustur(QWidget* ebeveyn)
    {
        (void)ebeveyn;
        return nullptr;
    }
    // Width ÷ height of the camera image, as the sensor delivers it (landscape).
    virtual double enBoyOrani() const { return 4.0 / 3.0; }
    // The preview's size in camera-image pixels (landscape); empty while unknown.
    virtual QSize onizlemeBoyutu() const { return {}; }
};

// The device's cameras. This desktop has no implementation: a camera screen without one reads nothing.
class KameraPlatform {
public:
    virtual ~KameraPlatform() = default;
    virtual QCoro::Task<std::vector<KameraTanim>> kameralar() = 0;
    // Throws KameraHatasi.
    virtual std::unique_ptr<KameraBaglantisi> baglan(const KameraTanim& kamera, KameraCozunurluk cozunurluk) = 0;
};

}
