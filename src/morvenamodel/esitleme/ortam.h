#pragma once

#include <QString>

// Notices and texts the bookkeeping shows.
namespace esitlemeOrtam {

QString genelMetin(const QString& anahtar);
void uyari(const QString& metin);
void hata(const QString& metin);
void log(const QString& mesaj, const QString& konum);

}  // namespace esitlemeOrtam
