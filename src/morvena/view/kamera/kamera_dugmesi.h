#pragma once

#include "arayuz/widget/erisim.h"

#include <QIcon>
#include <QToolButton>

namespace kamera {

// An icon button of the reading screens: focusable, named by its tip, pressed by Enter and Return
// too; a menu button opens its menu.
inline QToolButton* kameraDugmesi(QWidget* ebeveyn, const QString& ad, const QIcon& ikon, const QString& ipucu)
{
    auto* b = new QToolButton(ebeveyn);
    b->setObjectName(ad);
    b->setIcon(ikon);
    b->setAutoRaise(true);
    b->setToolTip(ipucu);
    b->setAccessibleName(ipucu);
    b->setFocusPolicy(Qt::StrongFocus);
    Erisim::dugme(b, [b] {
        if (b->menu())
            b->showMenu();
        else
            b->click();
    }, ipucu);
    return b;
}

}
