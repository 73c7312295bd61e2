#pragma once

#include "arayuz/motor/controller_base.h"

#include <QPointer>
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
    // The control a screen opens on: its focus proxy, else the first control of its Tab chain
    // below the app bar (the first field of an editor, the list of a list screen), else the
    // first of the bar. Null when the screen has none.
    QWidget* ilkKontrol() const;
    // Gives that control the focus unless the focus is in the screen already.
    void ilkKontroleOdaklan();
    // The control `ekran` opens on, in place of a focus proxy: a screen proxied to a control of
    // its own stands in Qt's Tab chain at its own place, before its bar, and Tab then skips
    // what lies between. A widget that is no screen gets the proxy.
    static void ilkKontrolAta(QWidget* ekran, QWidget* kontrol);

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
    QPointer<QWidget> _ilkKontrol;
};
