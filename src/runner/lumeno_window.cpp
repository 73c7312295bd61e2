/*
 * Ties the window's life to the engine's: opening builds the controller, registers the plugins and
 * hosts the view, and closing drops the controller. Messages pass through the engine before the
 * base window sees them.
 */
#include "runner/lumeno_window.h"

#include "runner/eklenti/eklentiler.h"
#include "runner/lumeno/lumeno_motor.h"
#include "runner/lumeno/lumeno_view_controller.h"

#include <QEvent>

LumenoWindow::LumenoWindow(const LumenoProje& project) : LumenoWindow(project, &eklentileriKaydet) {}

LumenoWindow::LumenoWindow(const LumenoProje& project, EklentiKaydi eklentiKaydi)
    : _project(project), _eklentiKaydi(std::move(eklentiKaydi))
{
}

LumenoWindow::~LumenoWindow()
{
    // Called while the object is still a LumenoWindow; in the base destructor, virtual calls would
    // no longer reach this class's OnClosing.
    Close();
}

bool LumenoWindow::ProcessMessage(QEvent* event)
{
    if (_controller && _controller->motor()) {
        if (_controller->motor()->pencereMesaji(event))
            return true;
        if (event->type() == QEvent::ApplicationFontChange)
            _controller->motor()->sistemFontlariniYenidenYukle();
    }
    return Win32Window::ProcessMessage(event);
}

bool LumenoWindow::OnOpened()
{
    if (!Win32Window::OnOpened())
        return false;
    const QRect alan = ClientArea();
    _controller = std::make_unique<LumenoViewController>(alan.width(), alan.height(), _project);
    if (!_controller->motor() || !_controller->view())
        return false;
    // The controller starts the application from a zero timer, so handlers added here, before
    // control returns to the event loop, are in place for its first message.
    if (_eklentiKaydi)
        _eklentiKaydi(*_controller->motor());
    HostContent(_controller->view());
    return true;
}

void LumenoWindow::OnClosing()
{
    _controller.reset();
}
