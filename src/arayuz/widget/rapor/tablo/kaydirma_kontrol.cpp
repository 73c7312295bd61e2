/*
 * Moves a scroll bar owned elsewhere to one of its ends, step by step through a single animation.
 */
#include "arayuz/widget/rapor/tablo/kaydirma_kontrol.h"

#include <QScrollBar>
#include <QVariantAnimation>

KaydirmaKontrol::KaydirmaKontrol(QObject* ebeveyn) : QObject(ebeveyn), _animasyon(new QVariantAnimation(this))
{
    _animasyon->setDuration(250);
    connect(_animasyon, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // The bar may be destroyed during the animation; the QPointer is then null and the
        // remaining steps do nothing.
        if (_cubuk)
            _cubuk->setValue(v.toInt());
    });
}

void KaydirmaKontrol::setCubuk(QScrollBar* cubuk) { _cubuk = cubuk; }

void KaydirmaKontrol::basaKaydir()
{
    _sonHedef = Hedef::bas;
    if (_cubuk)
        kaydir(_cubuk->minimum(), true);
}

void KaydirmaKontrol::sonaKaydir()
{
    _sonHedef = Hedef::son;
    if (_cubuk)
        kaydir(_cubuk->maximum(), false);
}

void KaydirmaKontrol::kaydir(int hedef, bool basa)
{
    // Stopped first, so a new request starts from the bar's present position.
    _animasyon->stop();
    if (_cubuk->value() == hedef)
        return;
    _animasyon->setEasingCurve(basa ? QEasingCurve::InCubic : QEasingCurve::OutCubic);
    _animasyon->setStartValue(_cubuk->value());
    _animasyon->setEndValue(hedef);
    _animasyon->start();
}
