#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The window that has the keys and the control in it with the focus, taken before a window of
// its own opens (a file or printer dialog of the toolkit). `geriVer` hands the keys back to them
// once that window has closed: a window manager gives them to whatever it likes, and without one
// no window is active at all, so no key would reach the screen.
class PencereOdagi {
public:
    PencereOdagi() : _pencere(QApplication::activeWindow()), _odak(QApplication::focusWidget()) {}

    void geriVer() const
    {
        ver(_pencere, _odak);
        // The window system may still be busy with the closed window's activation: once more on the
        // next turn of the loop.
        if (_pencere)
            QTimer::singleShot(0, _pencere.data(), [p = _pencere, o = _odak] { ver(p, o); });
    }

private:
    static void ver(const QPointer<QWidget>& pencere, const QPointer<QWidget>& odak)
    {
        if (!pencere || !pencere->isVisible())
            return;
        QWidget* etkin = QApplication::activeWindow();
        if (etkin && etkin != pencere && etkin->isVisible() && etkin->isModal())
            return;
        if (etkin != pencere)
            pencere->activateWindow();
        if (odak && odak->window() == pencere && odak->isVisible() && odak->isEnabled())
            odak->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> _pencere;
    QPointer<QWidget> _odak;
};
