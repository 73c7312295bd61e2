#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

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
// The icon drawn in one colour at the given size.
QPixmap boyaliIkon(const QIcon& ikon, const QColor& renk, int boy = 24);
}
