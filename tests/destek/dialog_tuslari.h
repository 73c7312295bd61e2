#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <vector>

// Types keys into the real dialogs as they open, the way a person at the keyboard would: each
// dialog gets its own keys, in the order the dialogs open, sent to the control that holds the
// dialog's focus. Records, for each dialog, the text of the focused button when it opened.
// Dialogs beyond the given keys are left open.
class DialogTuslari : public QObject {
public:
    explicit DialogTuslari(std::vector<QList<int>> tuslar) : _tuslar(std::move(tuslar))
    {
        connect(&_bakici, &QTimer::timeout, this, [this] { bak(); });
        _bakici.start(5);
    }

    // The focused button's text as each dialog opened ("" when no button had the focus).
    QStringList acilisOdaklari;
    // The messages and titles of the dialogs, in the order they opened.
    QStringList basliklar;

    int acilan() const { return static_cast<int>(acilisOdaklari.size()); }

private:
    void bak()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible() || gorulduMu(d))
                continue;
            if (_gorulen.size() >= _tuslar.size())
                return;
            _gorulen.push_back(d);
            const QList<int> tuslar = _tuslar[_gorulen.size() - 1];
            auto* odak = qobject_cast<QPushButton*>(d->focusWidget());
            acilisOdaklari << (odak ? odak->text() : QString());
            basliklar << d->windowTitle();
            QPointer<QDialog> p(d);
            for (int tus : tuslar) {
                if (!p || !p->isVisible())
                    break;
                QWidget* hedef = p->focusWidget() ? p->focusWidget() : p.data();
                QTest::keyClick(hedef, static_cast<Qt::Key>(tus));
            }
            return;
        }
    }

    // Held by guarded pointers: a later dialog may be built where a deleted one was.
    bool gorulduMu(QDialog* d) const
    {
        for (const QPointer<QDialog>& g : _gorulen)
            if (g == d)
                return true;
        return false;
    }

    std::vector<QList<int>> _tuslar;
    std::vector<QPointer<QDialog>> _gorulen;
    QTimer _bakici;
};
