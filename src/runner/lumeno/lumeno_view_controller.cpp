#include "runner/lumeno/lumeno_view_controller.h"

#include "runner/lumeno/lumeno_motor.h"

#include <QDebug>
#include <QTimer>

LumenoViewController::LumenoViewController(int genislik, int yukseklik, const LumenoProje& proje)
{
    auto motor = std::make_unique<LumenoMotor>(proje);
    if (!motor->yuklendi()) {
        qWarning().noquote() << "LumenoViewController: uygulama yüklenemedi:" << motor->hata();
        return;
    }
    _motor = std::move(motor);
    _view = new QWidget;
    _view->setObjectName(QStringLiteral("lumeno_view"));
    // The screens inside take the keys; the host itself is no stop of the Tab chain.
    _view->setFocusPolicy(Qt::NoFocus);
    _view->resize(genislik, yukseklik);
    QTimer::singleShot(0, _view, [this] {
        _girisSonucu = _motor->calistir(_view);
        _basladi = true;
    });
}

LumenoViewController::~LumenoViewController()
{
    // The view (and the application's root inside it) goes before the engine that carries its channels.
    delete _view.data();
    _motor.reset();
}

LumenoMotor* LumenoViewController::motor() const
{
    return _motor.get();
}
