#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QEvent;

// The runner's single top-level window: opened scaled to the monitor's DPI, following DPI changes,
// hosting one child that fills its client area.
class Win32Window {
public:
    struct Point { int x; int y; };
    struct Size { int width; int height; };

    Win32Window();
    virtual ~Win32Window();

    bool Open(const QString& title, const Point& origin, const Size& size);
    void Close();
    void SetQuitWhenClosed(bool quit_when_closed) { _quitWhenClosed = quit_when_closed; }
    QRect ClientArea() const;
    void HostContent(QWidget* content);

    QWidget* GetHandle() const { return _window; }
    QWidget* GetContent() const { return _content; }

    static int LiveCount();
    static bool ClassRegistered();

protected:
    // Returns true when the message was handled and must go no further.
    virtual bool ProcessMessage(QEvent* event);
    virtual bool OnOpened() { return true; }
    virtual void OnClosing() {}

private:
    class Procedure;
    friend class Procedure;
    void OnDestroy();

    QPointer<QWidget> _window;
    QPointer<QWidget> _content;
    bool _quitWhenClosed = false;
};
