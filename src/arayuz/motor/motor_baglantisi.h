#pragma once

#include "arayuz/motor/lumeno_abi.h"

#include <QString>
#include <QStringList>

class QWidget;

// The application's side of the engine: what the runner handed over at the entry point.
class MotorBaglantisi {
public:
    // Takes the asset folder, the arguments and the view, and routes platform channels through the engine.
    static void kur(const LumenoMotorArayuz* arayuz);

    static QWidget* gorunum();
    static QStringList argumanlar();
};
