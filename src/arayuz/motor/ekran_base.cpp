#include "arayuz/motor/ekran_base.h"

#include <QApplication>
#include <QScrollArea>

EkranBase::~EkranBase()
{
    if (_controller)
        _controller->kapat();
}

void EkranBase::ilkKontrolAta(QWidget* ekran, QWidget* kontrol)
{
    if (auto* e = qobject_cast<EkranBase*>(ekran))
        e->_ilkKontrol = kontrol;
    else if (ekran)
        ekran->setFocusProxy(kontrol);
}

QWidget* EkranBase::ilkKontrol() const
{
    for (QWidget* v : {_ilkKontrol.data(), focusProxy()})
        if (v && v->isVisibleTo(this) && v->isEnabled())
            return v;
    const auto cubukta = [this](const QWidget* w) {
        for (const QWidget* a = w; a && a != this; a = a->parentWidget())
            if (a->inherits("AppBarOzel"))
                return true;
        return false;
    };
    // A scroll area that only holds controls is no control of its own: the first of them is.
    const auto tasiyici = [](const QWidget* w) {
        const auto* alan = qobject_cast<const QScrollArea*>(w);
        if (!alan || !alan->widget())
            return false;
        for (const QWidget* c : alan->widget()->findChildren<QWidget*>())
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisibleTo(alan->widget()) && c->isEnabled())
                return true;
        return false;
    };
    QWidget* cubuktaki = nullptr;
    // The chain of the screen's window, from the screen on: the screen's own controls come in it
    // in the order they were made, which is the reading order of a screen built top down.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(this) || !w->isEnabled() ||
            w->focusProxy() || tasiyici(w))
            continue;
        if (!cubukta(w))
            return w;
        if (!cubuktaki)
            cubuktaki = w;
    }
    return cubuktaki;
}

void EkranBase::ilkKontroleOdaklan()
{
    if (!isVisible())
        return;
    // Keys in the screen already, or in a dialog window over it, stay where they are.
    if (QWidget* f = QApplication::focusWidget(); f && f->isVisible() && (isAncestorOf(f) || f->window() != window()))
        return;
    if (QWidget* w = ilkKontrol())
        w->setFocus(Qt::OtherFocusReason);
}
