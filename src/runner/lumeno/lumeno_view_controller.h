#pragma once

#include "runner/lumeno/lumeno_proje.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class LumenoMotor;

// Creates the engine for a project and the view it draws into, and starts the application
// on the next turn of the loop, once the plugins are registered.
class LumenoViewController {
public:
    LumenoViewController(int genislik, int yukseklik, const LumenoProje& proje);
    ~LumenoViewController();

    // Null when the application library could not be loaded.
    LumenoMotor* motor() const;
    QWidget* view() const { return _view; }
    // Set once the application's entry point has run.
    bool basladi() const { return _basladi; }
    int girisSonucu() const { return _girisSonucu; }

private:
    std::unique_ptr<LumenoMotor> _motor;
    QPointer<QWidget> _view;
    bool _basladi = false;
    int _girisSonucu = -1;
};
