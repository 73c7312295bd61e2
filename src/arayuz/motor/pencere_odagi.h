#pragma once

#include "arayuz/motor/navigasyon.h"

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

#include <memory>

// The window that has the keys and the control in it with the focus, taken before a window of
// its own opens (a file or printer dialog of the toolkit). `ust` is the parent that window is
// to have: a window of the toolkit's own opened without one is tied only to the program as a
// whole, and a window manager closing it gives the keys to whatever it likes. `geriVer` hands
// the keys back once that window has closed: without a window manager no window is active at
// all, and with one the activation it does on the close may come after ours, so ours is asked
// again until the window has the keys (for a short while, and not over a window opened since).
class PencereOdagi {
public:
    PencereOdagi() : _pencere(programPenceresi()), _odak(QApplication::focusWidget()) {}

    // The program's window on show that a dialog of the toolkit belongs over.
    QWidget* ust() const { return _pencere; }

    void geriVer() const
    {
        ver(_pencere, _odak);
        if (!_pencere)
            return;
        auto* zamanlayici = new QTimer(_pencere.data());
        auto kalan = std::make_shared<int>(40);
        zamanlayici->setInterval(50);
        QObject::connect(zamanlayici, &QTimer::timeout, _pencere.data(),
                         [zamanlayici, kalan, p = _pencere, o = _odak] {
                             if (!p || QApplication::activeWindow() == p.data() || --*kalan <= 0 || baskaPencereAcik(p)) {
                                 zamanlayici->stop();
                                 zamanlayici->deleteLater();
                                 return;
                             }
                             ver(p, o);
                         });
        zamanlayici->start();
        // The window system may still be busy with the closed window's activation: once more on
        // the next turn of the loop as well.
        QTimer::singleShot(0, _pencere.data(), [p = _pencere, o = _odak] { ver(p, o); });
    }

private:
    // The active window when it is on show, else the window of the top screen: the window active
    // when the dialog is asked for may be a question that has just closed and is only hidden.
    static QWidget* programPenceresi()
    {
        QWidget* etkin = QApplication::activeWindow();
        while (etkin && !etkin->isVisible())
            etkin = etkin->parentWidget() ? etkin->parentWidget()->window() : nullptr;
        if (etkin)
            return etkin;
        if (QStackedWidget* kap = Navigasyon::instance().kap(); kap && kap->window()->isVisible())
            return kap->window();
        return nullptr;
    }

    // A window opened since (a question, a notice) holds the keys by right.
    static bool baskaPencereAcik(const QPointer<QWidget>& pencere)
    {
        QWidget* etkin = QApplication::activeWindow();
        return etkin && etkin != pencere && etkin->isVisible();
    }

    static void ver(const QPointer<QWidget>& pencere, const QPointer<QWidget>& odak)
    {
        if (!pencere || !pencere->isVisible())
            return;
        QWidget* etkin = QApplication::activeWindow();
        if (etkin && etkin != pencere && etkin->isVisible() && etkin->isModal())
            return;
        if (etkin != pencere) {
            pencere->raise();
            pencere->activateWindow();
        }
        if (odak && odak->window() == pencere && odak->isVisible() && odak->isEnabled())
            odak->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> _pencere;
    QPointer<QWidget> _odak;
};
