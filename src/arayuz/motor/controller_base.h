#pragma once

#include <QObject>

#include <any>

// The state and decisions of one screen. Its steps run once each and in order:
// baslat (onInit, with the navigation argument) → hazirla (onReady, after the first frame) → kapat (onClose).
// A controller closed before it was ready never runs onReady.
class ControllerBase : public QObject {
    Q_OBJECT
public:
    enum class Asama { olusturuldu, baslatildi, hazir, kapandi };

    explicit ControllerBase(QObject* ebeveyn = nullptr) : QObject(ebeveyn) {}
    ~ControllerBase() override = default;

    void baslat(std::any argument = {});
    void hazirla();
    void kapat();

    Asama asama() const { return _asama; }
    const std::any& argument() const { return _argument; }
    // The navigation argument as A, or nullptr when it is of another kind (or absent).
    template <class A>
    const A* argumentAs() const { return std::any_cast<A>(&_argument); }

signals:
    void kapandi();

protected:
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

private:
    Asama _asama = Asama::olusturuldu;
    std::any _argument;
};
