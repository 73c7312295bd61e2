/*
 * Shows the camera connection's preview and, above it, a transparent layer that draws the shown
 * result. The view asks the connection for its preview once, in the constructor, so another
 * connection needs a new KameraWidget. The layer repaints on signals from the controller, while
 * the view sets the geometry of both on resize.
 */
#include "morvena/view/kamera/kamera_widget.h"

#include "morvena/view/kamera/dortgen_painter.h"

#include <QPainter>

#include <cmath>

namespace kamera {

DortgenKatmani::DortgenKatmani(KameraController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("dortgenKatmani"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (_c) {
        connect(&_c->mesgul, &GozlenebilirTemel::degisti, this, &DortgenKatmani::yenile);
        connect(&_c->gosterilenSonucSurum, &GozlenebilirTemel::degisti, this, &DortgenKatmani::yenile);
    }
}

// Divides by the height because the landscape preview stands upright on screen, so its height runs
// across. A width of 540 over a 1920 x 1080 preview gives 540 / 1080 = 0.5.
double DortgenKatmani::olcekHesapla(int ekranGenislik, QSize onizlemeBoyutu)
{
    if (onizlemeBoyutu.height() <= 0 || ekranGenislik <= 0)
        return 1.0;
    return static_cast<double>(ekranGenislik) / onizlemeBoyutu.height();
}

bool DortgenKatmani::isCiziyor() const { return _c && _c->mesgul(); }

void DortgenKatmani::yenile()
{
    ++_yenileme;
    update();
}

void DortgenKatmani::paintEvent(QPaintEvent*)
{
    if (!isCiziyor())
        return;
    const QSize onizlemeBoyutu = _c->baglanti() ? _c->baglanti()->onizlemeBoyutu() : QSize();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    DortgenPainter(olcekHesapla(width(), onizlemeBoyutu), _c->gosterilenSonuc()).paint(p);
}

KameraWidget::KameraWidget(KameraController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("kameraWidget"));
    if (_c && _c->baglanti())
        _onizleme = _c->baglanti()->onizlemeOlustur(this);
    if (_onizleme) {
        _onizleme->setParent(this);
        _onizleme->setObjectName(QStringLiteral("onizleme"));
        _onizleme->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    _katman = new DortgenKatmani(c, this);
}

QRect KameraWidget::onizlemeAlani(QSize gorunum, double kameraOrani)
{
    // The negated comparison also catches NaN; an unusable ratio lets the preview fill the view.
    if (gorunum.isEmpty() || !(kameraOrani > 0) || !std::isfinite(kameraOrani))
        return QRect(QPoint(0, 0), gorunum);
    const double genislik = gorunum.width();
    const double yukseklik = gorunum.height();
    // For a 400 x 800 view and a ratio of 4/3 this is 1 / (4/3 * 0.5) = 1.5, giving 600 x 800 at x
    // = -100, so 100 pixels are clipped on either side.
    const double olcek = 1.0 / (kameraOrani * (genislik / yukseklik));
    // The preview stands upright: as wide as the view and camera-ratio times as tall.
    const double en = genislik * olcek;
    const double boy = genislik * kameraOrani * olcek;
    return QRect(static_cast<int>(std::lround((genislik - en) / 2)), 0, static_cast<int>(std::lround(en)),
                 static_cast<int>(std::lround(boy)));
}

void KameraWidget::paintEvent(QPaintEvent*)
{
    // Painted, not auto-filled: an opaque child over the whole screen would keep the screen
    // itself from its first paint, which starts its ready step.
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void KameraWidget::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    if (_onizleme) {
        // Without a connection the ratio is 0, which onizlemeAlani answers with the whole view.
        const double oran = _c && _c->baglanti() ? _c->baglanti()->enBoyOrani() : 0.0;
        _onizleme->setGeometry(onizlemeAlani(size(), oran));
    }
    _katman->setGeometry(rect());
    _katman->raise();
}

}
