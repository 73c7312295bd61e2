#pragma once

#include "arayuz/io/dokuman/dokuman_tema.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPicture>
#include <QString>

#include <cstdint>

// Pieces of the exam reports drawn by hand on screen and in their own PDF.
namespace SinavRaporRozet {

// A colour as "#rrggbb" for a style sheet.
inline QString renk(uint32_t argb) { return QColor::fromRgba(argb).name(QColor::HexRgb); }

// The style sheet of a screen badge named "rozet": a circle `cap` wide in the theme's header
// colours with a black rim, its text `yaziBoyutu` pixels high.
inline QString ekranStili(const DokumanTema& tema, int cap, int yaziBoyutu)
{
    return QStringLiteral("#rozet { background: %1; color: %2; border: 2px solid black;"
                          " border-radius: %3px; font-size: %4px; }")
        .arg(renk(tema.baslikSatiriArkaPlan), renk(tema.baslikSatiriYazi))
        .arg(cap / 2)
        .arg(yaziBoyutu);
}

// The same badge for a PDF: `metin` centred in a circle `cap` wide, in the font family `aile`.
inline QPicture resim(const DokumanTema& tema, double cap, const QString& aile, int yaziBoyutu, const QString& metin)
{
    QPicture resim;
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor::fromRgba(tema.baslikSatiriArkaPlan));
    p.drawEllipse(QRectF(1, 1, cap - 2, cap - 2));
    QFont f(aile);
    f.setPixelSize(yaziBoyutu);
    p.setFont(f);
    p.setPen(QColor::fromRgba(tema.baslikSatiriYazi));
    p.drawText(QRectF(0, 0, cap, cap), Qt::AlignCenter, metin);
    p.end();
    return resim;
}

}
