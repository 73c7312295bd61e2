#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>

// The arithmetic the comparison trees share: the five figures (correct, wrong, blank, net,
// points) turned into averages and percentages, and the three-way comparisons their sorts use.
namespace SinavSonucHesap {

// `pay / payda`, or 0 for a zero denominator.
inline double bol(double pay, double payda) { return payda == 0 ? 0.0 : pay / payda; }

// Texts by UTF-16 code units, none as the empty text.
inline int metinKiyas(const std::optional<QString>& a, const std::optional<QString>& b)
{
    const int k = a.value_or(QString()).compare(b.value_or(QString()));
    return k < 0 ? -1 : (k > 0 ? 1 : 0);
}

template <class T>
int kiyas(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The figure named "dogru", "yanlis", "bos", "net" or "puan"; 0 for any other name.
inline double alan(const QString& ad, double dogru, double yanlis, double bos, double net, double puan)
{
    if (ad == QLatin1String("dogru"))
        return dogru;
    if (ad == QLatin1String("yanlis"))
        return yanlis;
    if (ad == QLatin1String("bos"))
        return bos;
    if (ad == QLatin1String("net"))
        return net;
    if (ad == QLatin1String("puan"))
        return puan;
    return 0;
}

// k's averages (dogruOrt and so on): each total over `n`.
template <class K>
void ortalamalariAta(K& k, double dogru, double yanlis, double bos, double net, double puan, double n)
{
    k.dogruOrt = bol(dogru, n);
    k.yanlisOrt = bol(yanlis, n);
    k.bosOrt = bol(bos, n);
    k.netOrt = bol(net, n);
    k.puanOrt = bol(puan, n);
}

// k's percentages (dogruYuzde and so on): each total over the answers counted, the points over
// `puanPaydasi`.
template <class K>
void yuzdeleriAta(K& k, double dogru, double yanlis, double bos, double net, double puan, double puanPaydasi)
{
    const double cevap = dogru + yanlis + bos;
    k.dogruYuzde = bol(100 * dogru, cevap);
    k.yanlisYuzde = bol(100 * yanlis, cevap);
    k.bosYuzde = bol(100 * bos, cevap);
    k.netYuzde = bol(100 * net, cevap);
    k.puanYuzde = bol(100 * puan, puanPaydasi);
}

}
