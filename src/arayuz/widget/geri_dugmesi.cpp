/*
 * A tool button that decides for itself whether it can be seen. It starts hidden, and guncelle
 * asks NavigasyonGeri again when a watched ancestor is shown or the navigation stack changes;
 * presses go to NavigasyonGeri too.
 */
#include "arayuz/widget/geri_dugmesi.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"

#include <QEvent>

GeriDugmesi::GeriDugmesi(QWidget* ebeveyn) : QToolButton(ebeveyn)
{
    setObjectName(QStringLiteral("geriDugmesi"));
    setAutoRaise(true);
    setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    setIconSize({24, 24});
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(DilGenel::inst().geri());
    setAccessibleName(DilGenel::inst().geri());
    connect(this, &QToolButton::clicked, this, [this] { NavigasyonGeri::geriGit(this); });
    // Decided when the screen shows: only then is it on the stack.
    for (QWidget* w = ebeveyn; w; w = w->parentWidget()) {
        // The walk ends at the nearest EkranBase, which is watched as well. It runs once, here, so
        // a later change of parent moves no filter.
        w->installEventFilter(this);
        if (qobject_cast<EkranBase*>(w))
            break;
    }
    connect(&Navigasyon::instance(), &Navigasyon::yiginDegisti, this, [this] { guncelle(); });
    setVisible(false);
}

void GeriDugmesi::changeEvent(QEvent* olay)
{
    // The arrow points the way back: it turns with the interface's direction.
    if (olay->type() == QEvent::LayoutDirectionChange)
        setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(layoutDirection()), Qt::white)));
    QToolButton::changeEvent(olay);
}

bool GeriDugmesi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::Show && nesne != this)
        guncelle();
    // The show event is only observed: the base class's answer lets it go on to the ancestor.
    return QToolButton::eventFilter(nesne, olay);
}

void GeriDugmesi::guncelle()
{
    setVisible(NavigasyonGeri::isGeriVar(this));
}
