#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kamera/cevap_kamera_controller.h"

#include <QPointer>
#include <QRect>
#include <QSize>

class QToolButton;
class QWidget;

namespace kamera {

// Clips the camera preview to the screen's rectangle, whatever size the preview offers.
class MediaSizeClipper {
public:
    explicit MediaSizeClipper(QSize ekran) : _ekran(ekran) {}
    QRect getClip(QSize) const { return QRect(QPoint(0, 0), _ekran); }
    bool shouldReclip() const { return true; }
    // The factor the preview is scaled by so that it fills the screen; 1 without a preview size.
    static double onizlemeOlcegi(QSize onizleme, QSize ekran);
    // Where the preview stands in a view of the given size: scaled by that factor about the centre.
    static QRect onizlemeAlani(QSize onizleme, QSize ekran);

private:
    QSize _ekran;
};

// The key-text camera: a preview with its shutter under a top bar with back and restart. Returns the
// photograph's path, or nothing on back. Without a camera (this desktop) it keeps showing the busy
// overlay under its top bar.
class CevapKameraEkran : public EkranBase {
    Q_OBJECT
public:
    explicit CevapKameraEkran(QWidget* ebeveyn = nullptr);
    ~CevapKameraEkran() override;
    CevapKameraController* c() const { return _c; }
    static void kaydet();

    // A change of the application's lifecycle: inactive releases the camera, active starts it again.
    void uygulamaDurumuDegisti(Qt::ApplicationState durum);
    QToolButton* deklansor() const { return _deklansor; }
    // The camera's own preview while the camera is ready; null without one.
    QWidget* onizleme() const { return _onizleme; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void ustCubukKur(QWidget* cubuk);
    void icerigiGuncelle();
    void onizlemeYerlestir();
    CevapKameraController* _c;
    QWidget* _yukleniyor = nullptr;
    QWidget* _kameraGorunum = nullptr;
    QToolButton* _deklansor = nullptr;
    QPointer<QWidget> _onizleme;
};

}
