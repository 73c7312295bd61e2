/*
 * Compares texts by leading non-digits, then first number, then whole text, and searches
 * comma-separated lists. Numbers are compared as digit strings without conversion, so their length
 * cannot overflow anything.
 */
#include "arayuz/io/helper/siralama_helper.h"

#include <QList>
#include <QStringView>

namespace {
bool rakam(QChar c)
{
    return c >= '0' && c <= '9';
}

QStringView onEk(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && !rakam(s[i]))
        ++i;
    return QStringView(s).left(i);
}

// The first "-"? digits run: its sign and its digits without leading zeros.
struct Sayi {
    bool var = false;
    bool eksi = false;
    // A view into the compared text, which must outlive this value.
    QStringView rakamlar;
};

Sayi ilkSayi(const QString& s)
{
    Sayi n;
    qsizetype i = 0;
    while (i < s.size() && !rakam(s[i]))
        ++i;
    if (i == s.size())
        return n;
    n.var = true;
    // Only a minus directly before the digits counts.
    n.eksi = i > 0 && s[i - 1] == '-';
    qsizetype j = i;
    while (j < s.size() && rakam(s[j]))
        ++j;
    // Stops at the last digit: "007" gives "7" and "000" gives "0".
    while (i < j - 1 && s[i] == '0')
        ++i;
    n.rakamlar = QStringView(s).mid(i, j - i);
    if (n.rakamlar == u"0")
        n.eksi = false;  // -0 is 0
    return n;
}

int isaret(qsizetype x)
{
    return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

int sayiKarsilastir(const Sayi& a, const Sayi& b)
{
    if (a.eksi != b.eksi)
        return a.eksi ? -1 : 1;
    // Without leading zeros the longer run is the larger number, so 10 beats 9; equal lengths
    // compare digit by digit.
    int buyukluk = a.rakamlar.size() != b.rakamlar.size() ? isaret(a.rakamlar.size() - b.rakamlar.size())
                                                          : isaret(a.rakamlar.compare(b.rakamlar));
    return a.eksi ? -buyukluk : buyukluk;
}
}

int SiralamaHelper::compareTo(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (!a || !b)
        return !a && !b ? 0 : (!a ? 1 : -1);
    if (const int o = isaret(onEk(*a).compare(onEk(*b))))
        return o;
    const Sayi na = ilkSayi(*a);
    const Sayi nb = ilkSayi(*b);
    if (na.var != nb.var)
        return na.var ? -1 : 1;
    if (na.var)
        if (const int s = sayiKarsilastir(na, nb))
            return s;
    // Separates texts whose numbers are equal, such as "A01" and "A1".
    return isaret(a->compare(*b));
}

bool SiralamaHelper::isListedeVar(const QString& liste, const QString& item)
{
    // "12,3" holds "3" but not "2"; an empty list has one empty piece, which an empty item
    // matches.
    for (const QStringView p : QStringView(liste).split(u','))
        if (p == item)
            return true;
    return false;
}
