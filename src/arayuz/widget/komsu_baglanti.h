#pragma once

#include <QString>

// Calls into neighbouring helpers that the shared controls make.
namespace KomsuBaglanti {
void uyari(const QString& mesaj);
void webSayfasiniAc(const QString& adres);
QString kelimelerinIlkHarfiniBuyut(const QString& metin);
}
