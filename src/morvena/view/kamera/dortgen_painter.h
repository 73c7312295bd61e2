#pragma once

#include "morvena/eklenti/optikokuyucu/data_dortgen.h"
#include "morvena/eklenti/optikokuyucu/optik_okuma_sonuc.h"

#include <QRgb>

#include <vector>

class QPainter;

// Draws what the reader found on a sheet: the outline in blue, corner marks in green, middle
// marks in red, each point scaled from camera-image pixels to screen pixels.
class DortgenPainter {
public:
    static constexpr QRgb colorDis = 0xFF0000FF;
    static constexpr QRgb colorKose = 0xFF00FF00;
    static constexpr QRgb colorOrta = 0xFFFF0000;

    DortgenPainter(double olcek, const OptikOkumaSonuc& sonuc);

    void paint(QPainter& p) const;
    void dortgenCiz(QPainter& p, const DataDortgen& d) const;

private:
    double _olcek;
    DataDortgen _dis;
    std::vector<DataDortgen> _kose;
    std::vector<DataDortgen> _orta;
};
