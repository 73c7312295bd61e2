#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The colours and look the shared controls draw with, taken from the application's theme.
namespace WidgetTema {
QColor birincil();
QColor ikincil();
QColor kart();
// The header colour that selected modern rows fill with and unselected ones are bordered by.
QColor ikincilBaslik();
QColor golge();
QColor ikon();
// Global setting 23: 1 the modern look, anything else the classic one.
bool isModern();
bool isKoyu();
// The buttons on a bar of the primary colour (a screen's title bar): white text and icons that
// stay readable when hovered, pressed, focused and disabled, in the light and the dark theme.
QString baslikDugmeStili();
// The ground of a screen's title bar: the primary colour, darkened where white would not read on
// it (the dark theme's light primary).
QColor baslikZemini();
// The focus mark of every control: a ring in the accent colour, 3 px wide, with a thin line of
// the colour that stands out from the accent inside it, so the mark shows on a control of the
// accent's own colour and on the screen's ground alike, in the light and the dark theme. Drawn
// just inside `alan`.
void odakHalkasiCiz(QPainter* p, const QRectF& alan, double yaricap = 6);
// The icon drawn in one colour at the given size.
QPixmap boyaliIkon(const QIcon& ikon, const QColor& renk, int boy = 24);
}
