#pragma once

#include <QString>

#include <functional>

// Where the localisation screens and services send their notices and log records. The
// application installs the notification service and the log at start; without them notices
// and records go to the debug output.
namespace DilBildirim {
enum class Tur { uyari, hata, olumlu };
using Alici = std::function<void(Tur tur, const QString& mesaj)>;
using Kayitci = std::function<void(const QString& mesaj, const QString& konum)>;

void setAlici(Alici alici);
void setKayitci(Kayitci kayitci);

void uyari(const QString& mesaj);
void hata(const QString& mesaj);
void olumlu(const QString& mesaj);
// A caught failure, with its place as "Class->method".
void log(const QString& mesaj, const QString& konum);
}
