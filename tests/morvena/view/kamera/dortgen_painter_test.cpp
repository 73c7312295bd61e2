/*
 * Paints recognised quadrilaterals onto transparent images and checks single pixels, which shows
 * the colour of each kind, the scaling and that nothing is filled.
 */
#include "morvena/view/kamera/dortgen_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The four corners run from the top left through top right and bottom right to bottom left.
DataDortgen dortgenPainterTestKare(double x, double y, double k)
{
    return {x, y, x + k, y, x + k, y + k, x, y + k};
}

TEST(DortgenPainterTest, RenklerVeOlcek)
{
    OptikOkumaSonuc s = OptikOkumaSonuc::bos();
    s.disDortgen = dortgenPainterTestKare(10, 10, 80);
    s.koseSembolleri = {dortgenPainterTestKare(20, 20, 10)};
    s.ortaSembolleri = {dortgenPainterTestKare(50, 50, 10)};
    QImage img(200, 200, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before any pixel is read.
        QPainter p(&img);
        DortgenPainter(2.0, s).paint(p);
    }
    // Scaled by 2: the outline's left edge runs at x = 20, the corner mark's at x = 40.
    EXPECT_EQ(img.pixel(20, 100), DortgenPainter::colorDis);
    EXPECT_EQ(img.pixel(40, 50), DortgenPainter::colorKose);
    // The middle mark starts at 50, so its scaled left edge lies at x = 100, from y = 100 to 120.
    EXPECT_EQ(img.pixel(100, 110), DortgenPainter::colorOrta);
    EXPECT_EQ(qAlpha(img.pixel(120, 150)), 0);  // not filled
}

TEST(DortgenPainterTest, BosSonucHicbirSeyCizmez)
{
    QImage img(50, 50, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        DortgenPainter(1.0, OptikOkumaSonuc::bos()).paint(p);
    }
    int boyali = 0;
    for (int y = 1; y < 50; ++y)
        for (int x = 1; x < 50; ++x)
            boyali += qAlpha(img.pixel(x, y)) != 0;
    EXPECT_EQ(boyali, 0);
}

}
