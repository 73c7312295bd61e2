#pragma once

// A person's keyboard on a real X server: keys pressed through the server's test extension, so
// that they go where the server and the window manager send them (the window that has the
// keyboard), not to a control a test picks. A key that reaches no window of the program fails.
// Mouse buttons and wheels that reach the program are written down, for a road that must need
// none.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QString>
#include <QStringList>

namespace x_klavye {

// Gives every letter of `harfler` the server's keyboard lacks a key of its own (on a key code
// no symbol uses), as a layout with those letters has. Done before the program connects, so it
// reads the keyboard with them.
bool harfleriEkle(const QString& harfler);

// A window manager has taken the screen (it names its check window on the root).
bool pencereYoneticisiVar();

class Klavye : public QObject {
public:
    Klavye();
    ~Klavye() override;
    bool hazir() const { return _var; }

    // Presses the key with the modifiers and releases all, and waits until a window of the
    // program has had the release. False when the key has no place on the keyboard or reached
    // no window (`hata` says which).
    bool bas(int tus, Qt::KeyboardModifiers m = Qt::NoModifier);
    // Types the letter as a keyboard with it does: its key, with Shift where it is the second.
    bool yaz(QChar c);

    // Key presses that reached the program (modifiers not counted: Ctrl+S is one).
    int basilan = 0;
    // The mouse events that reached the program: "class 'name' event".
    QStringList fare;
    QString hata;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (o->isWindowType() && e->spontaneous() && static_cast<QKeyEvent*>(e)->nativeScanCode() == _kod) {
                ++_basisOlayi;
                _basisPenceresi = static_cast<QWindow*>(o);
            }
            break;
        case QEvent::KeyRelease:
            if (o->isWindowType() && e->spontaneous()) {
                ++_birakilan;
                if (static_cast<QKeyEvent*>(e)->nativeScanCode() == _kod)
                    ++_birakisOlayi;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (fare.size() < 20)
                fare << QStringLiteral("%1 '%2' %3")
                            .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName())
                            .arg(int(e->type()));
            break;
        default: break;
        }
        return false;
    }

private:
    bool basSembol(unsigned long sembol, Qt::KeyboardModifiers m);

    void* _d = nullptr;
    bool _var = false;
    int _birakilan = 0;
    // The key being pressed: its presses and releases that reached a window of the program, and
    // the window its last press went to.
    unsigned _kod = 0;
    int _basisOlayi = 0;
    int _birakisOlayi = 0;
    QPointer<QWindow> _basisPenceresi;
};

} // namespace x_klavye
