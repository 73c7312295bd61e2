#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/ekran_base.h"

#include <QList>

// The settings screen's controller: it holds nothing; the rows read and store the settings.
class AyarlarController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;
    // The data-operations entry.
    static void dataIslemleriAc();
};

// The application-wide settings: language, theme, look, text direction and scale, digit style,
// sounds, assistant, full screen, background work, screenshots and the way to the data
// operations. Each row stores a choice at once and applies it.
class AyarlarEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "AyarlarEkran";
    explicit AyarlarEkran(QWidget* ebeveyn = nullptr);

    // The twelve rows, in order.
    const QList<QWidget*>& satirlar() const { return _satirlar; }

private:
    void satirlariKur();
    QWidget* _kart;
    QList<QWidget*> _satirlar;
    // The row the focus was on last, by its place.
    int _sonSatir = -1;
};
