/*
 * Provides texts and notices without a user interface: genelMetin returns the key itself, and the
 * other functions write to Qt's warning output.
 */
#include "morvenamodel/esitleme/ortam.h"

#include <QDebug>

namespace esitlemeOrtam {

QString genelMetin(const QString& anahtar) { return anahtar; }
void uyari(const QString& metin) { qWarning() << metin; }
void hata(const QString& metin) { qWarning() << metin; }
void log(const QString& mesaj, const QString& konum) { qWarning() << konum << mesaj; }

}  // namespace esitlemeOrtam
