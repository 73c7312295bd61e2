#pragma once

#include "runner/lumeno/lumeno_proje.h"
#include "runner/win32_window.h"

#include <functional>
#include <memory>

class EklentiKayitci;
class LumenoViewController;

// The top-level window that hosts the engine's view, lets the engine see every message first,
// reloads fonts when the system's change, and registers the plugins once the view exists.
class LumenoWindow : public Win32Window {
public:
    using EklentiKaydi = std::function<void(EklentiKayitci&)>;

    explicit LumenoWindow(const LumenoProje& project);
    // Tests register their own plugins.
    LumenoWindow(const LumenoProje& project, EklentiKaydi eklentiKaydi);
    ~LumenoWindow() override;

    LumenoViewController* controller() const { return _controller.get(); }

protected:
    bool ProcessMessage(QEvent* event) override;
    bool OnOpened() override;
    void OnClosing() override;

private:
    LumenoProje _project;
    EklentiKaydi _eklentiKaydi;
    std::unique_ptr<LumenoViewController> _controller;
};
