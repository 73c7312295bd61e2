#include "runner/win32_window.h"

#include "runner/olcek.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {
int canliPencere = 0;
bool sinifKayitli = false;
}

// The window procedure: every message of the system window goes through ProcessMessage.
class Win32Window::Procedure : public QObject {
public:
    explicit Procedure(Win32Window& owner) : _owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != _owner._window)
            return false;
        return _owner.ProcessMessage(event);
    }

private:
    Win32Window& _owner;
};

Win32Window::Win32Window()
{
    ++canliPencere;
}

Win32Window::~Win32Window()
{
    --canliPencere;
    Close();
}

int Win32Window::LiveCount() { return canliPencere; }
bool Win32Window::ClassRegistered() { return sinifKayitli; }

bool Win32Window::Open(const QString& title, const Point& origin, const Size& size)
{
    Close();
    sinifKayitli = true;

    QScreen* ekran = QGuiApplication::screenAt(QPoint(origin.x, origin.y));
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    const double oran = ekran ? ekran->devicePixelRatio() : 1.0;
    // The monitor's pixels as the system would place them, back in the toolkit's logical pixels.
    const PencereDikdortgen fiziksel = dpiIleOlcekle({origin.x, origin.y, size.width, size.height}, 96.0 * oran);

    auto* pencere = new QWidget(nullptr, Qt::Window);
    pencere->setAttribute(Qt::WA_DeleteOnClose, false);
    pencere->setWindowTitle(title);
    pencere->setObjectName(QStringLiteral("LUMENO_RUNNER_WIN32_WINDOW"));
    pencere->setGeometry(qRound(fiziksel.x / oran), qRound(fiziksel.y / oran),
                         qRound(fiziksel.genislik / oran), qRound(fiziksel.yukseklik / oran));
    auto* procedure = new Procedure(*this);
    procedure->setParent(pencere);
    pencere->installEventFilter(procedure);
    _window = pencere;
    pencere->show();
    // A newly shown window takes the keyboard; with no window manager nothing else would give it.
    pencere->activateWindow();
    if (!_window)
        return false;
    return OnOpened();
}

void Win32Window::Close()
{
    OnClosing();
    if (_window) {
        QWidget* w = _window;
        _window = nullptr;
        w->removeEventFilter(w->findChild<Procedure*>());
        delete w;
    }
    if (canliPencere == 0)
        sinifKayitli = false;
}

QRect Win32Window::ClientArea() const
{
    return _window ? _window->rect() : QRect();
}

void Win32Window::HostContent(QWidget* content)
{
    _content = content;
    if (!_window || !content)
        return;
    content->setParent(_window);
    content->setGeometry(ClientArea());
    content->show();
    content->setFocus();
}

void Win32Window::OnDestroy()
{
    const bool quit = _quitWhenClosed;
    Close();
    if (quit)
        QCoreApplication::quit();
}

bool Win32Window::ProcessMessage(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        // The system window goes with its close; the loop ends when asked to.
        event->accept();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { OnDestroy(); }, Qt::QueuedConnection);
        return true;
    case QEvent::Resize:
        if (_content)
            _content->setGeometry(ClientArea());
        return false;
    case QEvent::WindowActivate:
        // The keys go to the content only when no control in it holds them: the control that had
        // them before a dialog or another window took over gets them back from Qt.
        if (_content) {
            QWidget* f = _window ? _window->focusWidget() : nullptr;
            if (!(f && f != _content && _content->isAncestorOf(f) && f->isVisible() && f->isEnabled()))
                _content->setFocus();
        }
        return false;
    default:
        return false;
    }
}
