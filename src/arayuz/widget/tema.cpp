/*
 * Gives the shared controls their colours and draws the focus ring and tinted icons. Colours are
 * read from the application palette or chosen by isModern and isKoyu at each call, with nothing
 * cached, so a control sees a theme change the next time it asks. Both of those work before the
 * settings store exists.
 */
#include "arayuz/widget/tema.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/zemin_rengi.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace WidgetTema {

QColor birincil()
{
    return QApplication::palette().color(QPalette::Highlight);
}

QColor ikincil()
{
    return isModern() ? QColor(0x575E71) : birincil();
}

QColor kart()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor ikincilBaslik()
{
    return isKoyu() ? QColor(0x3E4759) : QColor(0xDBE2F9);
}

QColor golge()
{
    return QColor(0, 0, 0, 0x40);
}

QColor ikon()
{
    return QApplication::palette().color(QPalette::WindowText);
}

bool isModern()
{
    // Before the settings store exists (the very first frames) the default look holds.
    const GenelAyar& g = GenelAyar::inst();
    return !g.hasAyarServis() || g.ayarServis().isModernTema();
}

bool isKoyu()
{
    const GenelAyar& g = GenelAyar::inst();
    // Without the store the palette decides: a window colour whose lightness, from 0 to 255, is
    // below 128 counts as dark.
    if (!g.hasAyarServis())
        return QApplication::palette().color(QPalette::Window).lightness() < 128;
    return g.brightness() == Brightness::dark;
}

QColor baslikZemini()
{
    return beyazOkunanZemin(birincil());
}

QString baslikDugmeStili()
{
    // Hover lightens and press darkens the bar's own colour by a veil, so white stays on a
    // dark enough ground whatever the primary colour; the focused button is outlined.
    return QStringLiteral(
        "QToolButton, QPushButton { color: white; background: transparent; border: 1px solid transparent;"
        " border-radius: 6px; padding: 4px 8px; }"
        "QToolButton:hover, QPushButton:hover { background: rgba(255, 255, 255, 40); }"
        "QToolButton:pressed, QPushButton:pressed, QToolButton:checked { background: rgba(0, 0, 0, 70); }"
        "QToolButton:focus, QPushButton:focus { border: 1px solid white; }"
        "QToolButton:disabled, QPushButton:disabled { color: rgba(255, 255, 255, 180); }"
        "QToolButton::menu-indicator { image: none; width: 0; }");
}

void odakHalkasiCiz(QPainter* p, const QRectF& alan, double yaricap)
{
    const QColor vurgu = birincil();
    // A light accent, say of lightness 200, gets the near-black inner line, and one of 100 the
    // white line.
    const QColor ic = vurgu.lightness() > 140 ? QColor(0x1B1B1F) : QColor(Qt::white);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(vurgu, 3));
    // A pen is centred on its path, so 3 px inset by 1.5 cover 0 to 3 from the edge, and the 1 px
    // line inset by 3.5 covers 3 to 4, touching it. The radii shrink by the same insets, 6
    // becoming 4.5 and 2.5, and stop at 0.
    p->drawRoundedRect(alan.adjusted(1.5, 1.5, -1.5, -1.5), std::max(0.0, yaricap - 1.5), std::max(0.0, yaricap - 1.5));
    p->setPen(QPen(ic, 1));
    p->drawRoundedRect(alan.adjusted(3.5, 3.5, -3.5, -3.5), std::max(0.0, yaricap - 3.5), std::max(0.0, yaricap - 3.5));
    p->restore();
}

QPixmap boyaliIkon(const QIcon& ikon, const QColor& renk, int boy)
{
    QPixmap resim = ikon.pixmap(boy, boy);
    // A painter cannot be opened on a null pixmap.
    if (resim.isNull())
        return resim;
    QPainter p(&resim);
    // SourceIn keeps the icon's transparency and replaces only its colour; a plain fill would give
    // a solid square.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(resim.rect(), renk);
    return resim;
}

}
