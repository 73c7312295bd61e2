#pragma once

#include "arayuz/motor/ekran_base.h"
#include "eokul/view/qr/qr_kod_controller.h"

#include <QImage>
#include <QSize>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace eokul {

// The hint line above the scanner.
class QrAciklama : public QWidget {
    Q_OBJECT
public:
    explicit QrAciklama(QWidget* ebeveyn = nullptr);
};

// Shows the camera's picture with the scanning frame around its opening.
class QrTaramaAlani : public QWidget {
    Q_OBJECT
public:
    explicit QrTaramaAlani(QWidget* ebeveyn = nullptr);
    void setResim(QImage resim);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage _resim;
};

// Scans the session id of a signed-in e-Okul session from a QR code with the camera. Its result
// is the scanned text, or nothing when closed. Without a camera the area stays empty.
class QrKodEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "QrKodEkran";
    static void kaydet();

    explicit QrKodEkran(QWidget* ebeveyn = nullptr);
    ~QrKodEkran() override;

    QrKodController* c() const { return _c; }
    // The side of the square opening: 300 when the window is at least 400 by 400, else 150.
    static int aciklik(const QSize& pencere);
    bool isKameraVar() const { return _kamera != nullptr; }

protected:
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

private:
    void kareGeldi(const QVideoFrame& kare);

    QrKodController* _c;
    QrTaramaAlani* _alan;
    std::unique_ptr<QMediaCaptureSession> _oturum;
    QCamera* _kamera = nullptr;
    QVideoSink* _alici = nullptr;
    qint64 _sonCozum = 0;
};

} // namespace eokul
