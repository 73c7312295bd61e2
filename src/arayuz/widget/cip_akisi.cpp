/*
 * Wraps layout items into rows and reports the height this takes. One pass serves both jobs:
 * yerlestir places the items when setGeometry calls it and merely measures when heightForWidth
 * does.
 */
#include "arayuz/widget/cip_akisi.h"

#include <QWidget>

#include <algorithm>

CipAkisi::CipAkisi(QWidget* ebeveyn, int bosluk) : QLayout(ebeveyn), _bosluk(bosluk)
{
    setContentsMargins(0, 0, 0, 0);
}

CipAkisi::~CipAkisi()
{
    for (QLayoutItem* o : _ogeler)
        delete o;
}

void CipAkisi::addItem(QLayoutItem* oge) { _ogeler.push_back(oge); }

QLayoutItem* CipAkisi::itemAt(int i) const { return i >= 0 && i < count() ? _ogeler[size_t(i)] : nullptr; }

QLayoutItem* CipAkisi::takeAt(int i)
{
    if (i < 0 || i >= count())
        return nullptr;
    QLayoutItem* o = _ogeler[size_t(i)];
    _ogeler.erase(_ogeler.begin() + i);
    return o;
}

QSize CipAkisi::minimumSize() const
{
    QSize s;
    for (QLayoutItem* o : _ogeler)
        s = s.expandedTo(o->minimumSize());
    return s;
}

void CipAkisi::setGeometry(const QRect& alan)
{
    QLayout::setGeometry(alan);
    yerlestir(alan, true);
}

int CipAkisi::yerlestir(const QRect& alan, bool uygula) const
{
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = alan.y();
    int satirYuksekligi = 0;
    for (QLayoutItem* o : _ogeler) {
        const QSize boy = o->sizeHint();
        // The x > 0 test keeps an item wider than the layout in the row it starts, with no empty
        // row before it. With width 100, gap 6 and items 40, 50 and 30 wide, the second ends at 96
        // and fits; the third would start at 102 and wraps.
        if (x > 0 && x + boy.width() > alan.width()) {
            x = 0;
            y += satirYuksekligi + _bosluk;
            satirYuksekligi = 0;
        }
        if (uygula) {
            // QRect::right() is x + width - 1, hence the + 1: in a width of 100 the first 40 wide
            // item starts at 60.
            const int sol = rtl ? alan.right() - x - boy.width() + 1 : alan.x() + x;
            o->setGeometry(QRect(QPoint(sol, y), boy));
        }
        x += boy.width() + _bosluk;
        satirYuksekligi = std::max(satirYuksekligi, boy.height());
    }
    return y + satirYuksekligi - alan.y();
}
