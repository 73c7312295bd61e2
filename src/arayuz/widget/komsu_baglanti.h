#pragma once

#include <QString>

// Opening a web page from a shared control.
namespace KomsuBaglanti {
void webSayfasiniAc(const QString& adres);
}
