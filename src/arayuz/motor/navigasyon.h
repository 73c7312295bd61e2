#pragma once

#include "arayuz/motor/ekran_base.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <map>
#include <vector>

#include <QStackedWidget>

// Named navigation over a stack of screens, with the overlays (dialogs, sheets, menus,
// notifications) open above them. One global navigator serves the application root.
class Navigasyon : public QObject {
    Q_OBJECT
public:
    using EkranUretici = std::function<EkranBase*()>;

    static Navigasyon& instance();

    // The widget that shows the top screen; without one (tests) screens live unparented and hidden.
    void setKap(QStackedWidget* kap);
    QStackedWidget* kap() const { return _kap; }

    void kaydet(const QString& ad, EkranUretici uretici);
    bool kayitli(const QString& ad) const;
    // Every registered name, in order.
    QStringList rotalar() const;

    // Opens the named screen above the current one; nullptr for an unknown name.
    EkranBase* push(const QString& ad, std::any argument = {});
    // Opens it and waits until it leaves the stack; answers the result it was popped with.
    QCoro::Task<std::any> pushBekle(const QString& ad, std::any argument = {});
    // Back: closes open overlays, then pops the top screen when one can be popped.
    // Returns whether a screen was popped.
    bool pop(std::any sonuc = {});
    // Replaces the top screen.
    EkranBase* degistir(const QString& ad, std::any argument = {});
    // Replaces the whole stack, releasing every controller (top first).
    EkranBase* hepsiniDegistir(const QString& ad, std::any argument = {});

    EkranBase* mevcut() const;
    int derinlik() const { return static_cast<int>(_yigin.size()); }
    // The UI context dialogs open on. Throws std::runtime_error("Context not implement") before any screen.
    QWidget* baglam() const;

    // An overlay registers the way to close it; pop and the menus close every overlay first.
    int overlayEkle(std::function<void()> kapat);
    void overlayKaldir(int kimlik);
    void overlaylariKapat();
    int overlaySayisi() const { return static_cast<int>(_overlaylar.size()); }

    // Closes everything; used when the root goes away.
    void temizle();

signals:
    void yiginDegisti();
    // The last open overlay has gone.
    void overlaylarKapandi();

private:
    EkranBase* olustur(const QString& ad, std::any argument);
    void goster(EkranBase* ekran);
    void birak(EkranBase* ekran, std::any sonuc);
    // Pushes the new screen in place of the top one, or of the whole stack when `hepsi`.
    EkranBase* yerineKoy(const QString& ad, std::any argument, bool hepsi);

    QPointer<QStackedWidget> _kap;
    std::map<QString, EkranUretici> _rotalar;
    std::vector<EkranBase*> _yigin;
    std::vector<std::pair<int, std::function<void()>>> _overlaylar;
    int _sonOverlay = 0;
};
