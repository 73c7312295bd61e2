/*
 * Works on plain strings and keeps one piece of state, the language code that setUygulananDil
 * stores. Only the counted-item path reads it: adetliItem asks adetIcinItem, which goes through
 * cogul, and kucuk then lowers the result. The other helpers do not look at the language and treat
 * whatever text they get, so choosing when to apply them is up to the caller. Until a code is set,
 * isIngilizce is false and counted items pass unchanged.
 */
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

// Lower-casing lets "EN" match in isIngilizce, which compares the whole code, so "en-us" would not
// count as English.
void DilIngilizce::setUygulananDil(const QString& dilKodu) { uygulananDilRef() = dilKodu.toLower(); }

bool DilIngilizce::isIngilizce() { return uygulananDilRef() == QLatin1String("en"); }

QString DilIngilizce::cogul(const QString& ifade)
{
    if (ifade.isEmpty())
        return ifade;
    // With no blank lastIndexOf gives -1, so the prefix is empty and the whole phrase is the last
    // word; "optical form" splits at 7 into "optical " and "form".
    const qsizetype bosluk = ifade.lastIndexOf(QLatin1Char(' '));
    const QString on = ifade.left(bosluk + 1);
    const QString son = ifade.mid(bosluk + 1);
    const QString k = son.toLower();
    static const QString sesliler = QStringLiteral("aeiou");
    if (k.endsWith(QLatin1Char('s')) || k.endsWith(QLatin1Char('x')) || k.endsWith(QLatin1Char('z')) ||
        k.endsWith(QLatin1String("ch")) || k.endsWith(QLatin1String("sh")))
        return on + son + QStringLiteral("es");
    // A vowel before the y keeps it: "category" gives "categories", "day" gives "days". The size
    // test protects the look at the letter before.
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
        // Fewer than two capitals means an ordinary word. Empty pieces from double blanks stay in
        // the list, so the join restores the spacing.
        if (buyuk < 2 && !rakam && s.size() > 1)
            s = s.toLower();
    }
    return sozcukler.join(QLatin1Char(' '));
}

QString DilIngilizce::cumle(QString metin)
{
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (c.isLetter()) {
            metin[i] = c.toUpper();
            break;
        }
        // Any other first character ends the search, so "3 files" stays as it is.
        if (!c.isSpace())
            break;
    }
    return metin;
}

QString DilIngilizce::sayiyaGore(const QString& metin, qint64 adet)
{
    QString sonuc;
    qsizetype i = 0;
    for (qsizetype ac = metin.indexOf(QLatin1Char('{')); ac >= 0; ac = metin.indexOf(QLatin1Char('{'), i)) {
        const qsizetype kapa = metin.indexOf(QLatin1Char('}'), ac);
        if (kapa < 0)
            break;
        const QString ic = metin.mid(ac + 1, kapa - ac - 1);
        const qsizetype cizgi = ic.indexOf(QLatin1Char('|'));
        // Only "{form|form}" is a choice; any other brace (an article "{a}") stays.
        if (cizgi < 0 || ic.contains(QLatin1Char('{'))) {
            // Copies up to and including this brace and searches on from there, so a choice nested
            // behind it is still found: "{a {x|y}" with 1 gives "{a x".
            sonuc += metin.mid(i, ac + 1 - i);
            i = ac + 1;
            continue;
        }
        sonuc += metin.mid(i, ac - i) + (adet == 1 ? ic.left(cizgi) : ic.mid(cizgi + 1));
        i = kapa + 1;
    }
    return sonuc + metin.mid(i);
}

QString DilIngilizce::tanimlik(QString metin)
{
    static const QString isaret = QStringLiteral("{a}");
    for (qsizetype i = metin.indexOf(isaret); i >= 0; i = metin.indexOf(isaret, i)) {
        qsizetype j = i + isaret.size();
        while (j < metin.size() && metin[j] == QLatin1Char(' '))
            ++j;
        const QChar c = j < metin.size() ? metin[j] : QChar();
        if (!c.isLetter() || c.isUpper() || c.category() == QChar::Other_PrivateUse) {
            // The index stays put, since the next marker may now stand here. The end of the text
            // also lands here, because a null character is no letter.
            metin.remove(i, j - i);
            continue;
        }
        const QString sonrasi = metin.mid(j, 4).toLower();
        static const QString sesliler = QStringLiteral("aeiou");
        // "a user", "a unit", "a one-off" sound a consonant; "an hour" does not.
        const bool sessizSesli = sonrasi.startsWith(QLatin1String("us")) || sonrasi.startsWith(QLatin1String("uni")) ||
                                 sonrasi.startsWith(QLatin1String("one"));
        const bool an = (sesliler.contains(c.toLower()) && !sessizSesli) || sonrasi.startsWith(QLatin1String("hour"));
        const QString tanim = an ? QStringLiteral("an") : QStringLiteral("a");
        metin.replace(i, isaret.size(), tanim);
        i += tanim.size();
    }
    return metin;
}

QString DilIngilizce::kelimeBaslari(QString metin)
{
    bool bas = true;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (bas && metin[i].isLetter())
            metin[i] = metin[i].toUpper();
        // Only white space opens a new word: "e-mail list" becomes "E-mail List".
        bas = metin[i].isSpace();
    }
    return metin;
}
