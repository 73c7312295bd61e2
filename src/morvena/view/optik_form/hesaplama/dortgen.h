#pragma once

#include "morvena/view/optik_form/hesaplama/nokta.h"

#include <QPointF>
#include <QRectF>
#include <QString>

// A rectangle of a form in grid cells, with the text drawn in it. Its origin (sheet, header,
// marking area or field) is the one of the layout that holds it. Cells become pixels only
// through the caller's katsayi (whole pixels per cell).
struct Dortgen {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    QString yazi;
    bool isKalin = false;  // the text is drawn bold
    bool isDaire = false;  // a bubble's letter; only the renderer sets it

    Dortgen() = default;
    Dortgen(double x, double y, double w, double h, QString yazi = {}) : x(x), y(y), w(w), h(h), yazi(std::move(yazi))
    {
    }

    // The rectangle shrunk by kucultmeDegeri on every side (a bubble is a cell shrunk by 0.09).
    void setDortgen(double yeniX, double yeniY, double yeniW, double yeniH, double kucultmeDegeri = 0);

    Nokta getMerkez() const { return {x + w / 2, y + h / 2}; }
    // The centre in pixels; the offsets are added after scaling.
    QPointF getMerkezReal(int katsayi, double xarti = 0, double yarti = 0) const;
    // Half the width in cells: the radius of a bubble's circle.
    double getYaricap() const { return w / 2; }
    // The rectangle in pixels (left x·k, top y·k, right x·k + w·k, bottom y·k + h·k).
    QRectF getRectReal(int katsayi) const;
    double yBitis() const { return y + h; }

    bool operator==(const Dortgen&) const = default;
};
