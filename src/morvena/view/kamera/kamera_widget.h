#pragma once

#include "morvena/view/kamera/kamera_controller.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace kamera {

// What the reader found on the sheet, over the preview. It paints the shown result while the
// busy flag is set and nothing while it is clear, and repaints only when one of the two changes.
class DortgenKatmani : public QWidget {
    Q_OBJECT
public:
    explicit DortgenKatmani(KameraController* c, QWidget* ebeveyn = nullptr);

    // Screen pixels per camera-image pixel: the screen width over the preview's height (the
    // preview size is landscape); 1 while the preview size is unknown.
    static double olcekHesapla(int ekranGenislik, QSize onizlemeBoyutu);
    bool isCiziyor() const;
    // How often a change asked for a repaint.
    int yenilemeSayisi() const { return _yenileme; }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    void yenile();
    QPointer<KameraController> _c;
    int _yenileme = 0;
};

// The camera view: the connection's preview scaled to cover the height, anchored at the top
// centre and clipped to the view, with the outline layer over it.
class KameraWidget : public QWidget {
    Q_OBJECT
public:
    explicit KameraWidget(KameraController* c, QWidget* ebeveyn = nullptr);

    // Where the preview lies in a view of this size: scaled by 1 ÷ (camera ratio × view ratio)
    // from the view's width, which makes it as tall as the view.
    static QRect onizlemeAlani(QSize gorunum, double kameraOrani);

    QWidget* onizleme() const { return _onizleme; }
    DortgenKatmani* katman() const { return _katman; }

protected:
    void paintEvent(QPaintEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    QPointer<KameraController> _c;
    QPointer<QWidget> _onizleme;
    DortgenKatmani* _katman;
};

}
