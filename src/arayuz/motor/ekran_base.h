#pragma once

#include "arayuz/motor/controller_base.h"

#include <QWidget>

#include <any>
#include <memory>

// A screen: a thin view (this widget) over the controller it owns. The view builds widgets
// and binds them to the controller's observable state; the controller goes with the screen.
class EkranBase : public QWidget {
    Q_OBJECT
public:
    explicit EkranBase(QWidget* ebeveyn = nullptr) : QWidget(ebeveyn) {}
    ~EkranBase() override;

    ControllerBase* controller() const { return _controller.get(); }
    // Filled by the navigator when the screen is popped with a result.
    const std::any& sonuc() const { return _sonuc; }

signals:
    // Raised once, when the screen leaves the navigator (with its result, or an empty one).
    void ekranKapandi();

protected:
    // The subclass hands over its controller in its constructor.
    template <class C>
    C* controllerAta(std::unique_ptr<C> c)
    {
        C* ham = c.get();
        _controller = std::move(c);
        return ham;
    }

private:
    friend class Navigasyon;
    std::unique_ptr<ControllerBase> _controller;
    std::any _sonuc;
};
