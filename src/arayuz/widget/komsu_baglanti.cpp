#include "arayuz/widget/komsu_baglanti.h"

#include <QDebug>
#include <QStringList>

namespace KomsuBaglanti {

void uyari(const QString& mesaj)
{
    qWarning().noquote() << mesaj;
}

void webSayfasiniAc(const QString& adres)
{
    qWarning().noquote() << adres;
}

QString kelimelerinIlkHarfiniBuyut(const QString& metin)
{
    QStringList kelimeler = metin.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& k : kelimeler)
        k = k.left(1).toUpper() + k.mid(1).toLower();
    return kelimeler.join(QLatin1Char(' '));
}


}
