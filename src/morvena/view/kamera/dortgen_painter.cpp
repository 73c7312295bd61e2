/*
 * Draws the reader's quadrilaterals as unfilled outlines, scaling their points while drawing. The
 * shapes are copied from the result, so the painter does not depend on its lifetime. Middle marks
 * are drawn last and lie over the others.
 */
#include "morvena/view/kamera/dortgen_painter.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

DortgenPainter::DortgenPainter(double olcek, const OptikOkumaSonuc& sonuc)
    : _olcek(olcek), _dis(sonuc.disDortgen), _kose(sonuc.koseSembolleri), _orta(sonuc.ortaSembolleri)
{
}

void DortgenPainter::dortgenCiz(QPainter& p, const DataDortgen& d) const
{
    // With a scale of 0.5 the point (200, 100) lands on (100, 50).
    const QPolygonF cokgen({QPointF(d.x1 * _olcek, d.y1 * _olcek), QPointF(d.x2 * _olcek, d.y2 * _olcek),
                            QPointF(d.x3 * _olcek, d.y3 * _olcek), QPointF(d.x4 * _olcek, d.y4 * _olcek)});
    p.drawPolygon(cokgen);
}

void DortgenPainter::paint(QPainter& p) const
{
    p.save();
    p.setBrush(Qt::NoBrush);
    QPen kalem(QColor::fromRgba(colorDis), 2.0);
    p.setPen(kalem);
    dortgenCiz(p, _dis);
    kalem.setColor(QColor::fromRgba(colorKose));
    p.setPen(kalem);
    for (const auto& d : _kose)
        dortgenCiz(p, d);
    kalem.setColor(QColor::fromRgba(colorOrta));
    p.setPen(kalem);
    for (const auto& d : _orta)
        dortgenCiz(p, d);
    p.restore();
}
