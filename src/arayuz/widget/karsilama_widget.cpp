/*
 * Paints a filled area with a turning double ring. An endless animation writes the angle and asks
 * for a repaint, and paintEvent draws from that angle alone.
 */
#include "arayuz/widget/karsilama_widget.h"

#include <QPainter>
#include <QVariantAnimation>

KarsilamaWidget::KarsilamaWidget(QColor anaRenk, QWidget* ebeveyn) : QWidget(ebeveyn), _anaRenk(anaRenk)
{
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    _donus = new QVariantAnimation(this);
    _donus->setStartValue(0.0);
    _donus->setEndValue(360.0);
    _donus->setDuration(1200);
    _donus->setLoopCount(-1);
    connect(_donus, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _aci = v.toReal();
        update();
    });
    _donus->start();
}

void KarsilamaWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), _anaRenk);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal cap = 80;
    constexpr qreal kalinlik = 7;
    const QPointF merkez = rect().center();
    QPen kalem(Qt::white, kalinlik, Qt::SolidLine, Qt::RoundCap);
    p.setPen(kalem);
    // The pen straddles its path: (80 - 7) / 2 = 36.5 puts the outer edge at 40, and the inner
    // ring gets 36.5 - 14 = 22.5.
    const qreal dis = (cap - kalinlik) / 2;
    const qreal ic = dis - kalinlik * 2;
    // Two arcs turning against each other.
    p.drawArc(QRectF(merkez.x() - dis, merkez.y() - dis, dis * 2, dis * 2), int(-_aci * 16), 120 * 16);
    p.drawArc(QRectF(merkez.x() - dis, merkez.y() - dis, dis * 2, dis * 2), int((180 - _aci) * 16), 120 * 16);
    p.drawArc(QRectF(merkez.x() - ic, merkez.y() - ic, ic * 2, ic * 2), int(_aci * 16), 120 * 16);
    p.drawArc(QRectF(merkez.x() - ic, merkez.y() - ic, ic * 2, ic * 2), int((180 + _aci) * 16), 120 * 16);
}
