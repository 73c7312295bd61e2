#pragma once

#include <QString>

#include <functional>

// Where the localisation screens and services send their notices. The application installs
// the notification service at start; without it notices go to the debug output.
namespace DilBildirim {
enum class Tur { uyari, hata, olumlu };
using Alici = std::function<void(Tur tur, const QString& mesaj)>;

void setAlici(Alici alici);

void uyari(const QString& mesaj);
void hata(const QString& mesaj);
void olumlu(const QString& mesaj);
}
