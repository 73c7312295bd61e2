#pragma once

#include <QString>

#include <functional>
#include <optional>

// Calls into neighbouring helpers that the shared controls make.
namespace KomsuBaglanti {
void uyari(const QString& mesaj);
void webSayfasiniAc(const QString& adres);
QString kelimelerinIlkHarfiniBuyut(const QString& metin);
// The dialling code of the settings or the locale's country, handed over when known.
void telefonKodu(std::function<void(std::optional<QString>)> cevap);
}
