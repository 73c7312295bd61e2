#include "arayuz/ayar/dil/dil_ingilizce.h"

#include <QStringList>

namespace {
QString& uygulananDilRef()
{
    static QString dil;
    return dil;
}
}

QString DilIngilizce::uygulananDil() { return uygulananDilRef(); }

void DilIngilizce::setUygulananDil(const QString& dilKodu) { uygulananDilRef() = dilKodu.toLower(); }

bool DilIngilizce::isIngilizce() { return uygulananDilRef() == QLatin1String("en"); }

QString DilIngilizce::cogul(const QString& ifade)
{
    if (ifade.isEmpty())
        return ifade;
    const qsizetype bosluk = ifade.lastIndexOf(QLatin1Char(' '));
    const QString on = ifade.left(bosluk + 1);
    const QString son = ifade.mid(bosluk + 1);
    const QString k = son.toLower();
    static const QString sesliler = QStringLiteral("aeiou");
    if (k.endsWith(QLatin1Char('s')) || k.endsWith(QLatin1Char('x')) || k.endsWith(QLatin1Char('z')) ||
        k.endsWith(QLatin1String("ch")) || k.endsWith(QLatin1String("sh")))
        return on + son + QStringLiteral("es");
    if (k.size() > 1 && k.endsWith(QLatin1Char('y')) && !sesliler.contains(k[k.size() - 2]))
        return on + son.left(son.size() - 1) + QStringLiteral("ies");
    return on + son + QLatin1Char('s');
}

QString DilIngilizce::adetIcinItem(qint64 adet, const QString& item)
{
    return isIngilizce() && adet != 1 ? cogul(item) : item;
}

QString DilIngilizce::adetliItem(qint64 adet, const QString& item)
{
    return isIngilizce() ? kucuk(adetIcinItem(adet, item)) : item;
}

QString DilIngilizce::kucuk(const QString& metin)
{
    QStringList sozcukler = metin.split(QLatin1Char(' '));
    for (QString& s : sozcukler) {
        int buyuk = 0;
        bool rakam = false;
        for (QChar c : s) {
            buyuk += c.isUpper() ? 1 : 0;
            rakam = rakam || c.isDigit();
        }
        if (buyuk < 2 && !rakam && s.size() > 1)
            s = s.toLower();
    }
    return sozcukler.join(QLatin1Char(' '));
}

QString DilIngilizce::cumle(QString metin)
{
    bool bas = true;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (bas && c.isLetter()) {
            metin[i] = c.toUpper();
            bas = false;
        } else if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?')) {
            bas = i + 1 < metin.size() && metin[i + 1].isSpace();
        } else if (bas && !c.isSpace()) {
            bas = false;
        }
    }
    return metin;
}
