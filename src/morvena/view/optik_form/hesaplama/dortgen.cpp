/*
 * Shrinks a cell rectangle towards its centre and scales cells to pixels.
 */
#include "morvena/view/optik_form/hesaplama/dortgen.h"

void Dortgen::setDortgen(double yeniX, double yeniY, double yeniW, double yeniH, double kucultmeDegeri)
{
    x = yeniX + kucultmeDegeri;
    y = yeniY + kucultmeDegeri;
    // Both sides lose the margin: an x of 3 and a w of 1 shrunk by 0.09 give 3.09 and 0.82.
    w = yeniW - 2 * kucultmeDegeri;
    h = yeniH - 2 * kucultmeDegeri;
}

QPointF Dortgen::getMerkezReal(int katsayi, double xarti, double yarti) const
{
    const Nokta m = getMerkez();
    return {m.x * katsayi + xarti, m.y * katsayi + yarti};
}

QRectF Dortgen::getRectReal(int katsayi) const
{
    const double sol = x * katsayi;
    const double ust = y * katsayi;
    return QRectF(QPointF(sol, ust), QPointF(sol + w * katsayi, ust + h * katsayi));
}
