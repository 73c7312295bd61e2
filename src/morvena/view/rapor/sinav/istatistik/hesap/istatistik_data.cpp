/*
 * Turns the raw points of one class into a finished statistics record and formats parts of that
 * record as text. The points arrive in paper order through the entry that getSinif finds or adds,
 * and setIstatistikler then derives the whole record from them in one go. It gives the points as
 * they are to the mode, mean and deviation rules, and a sorted copy to the median, extreme and
 * quartile rules.
 */
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sinav::istatistik {

QString IstatistikData::mod() const
{
    if (modlar.empty())
        return QStringLiteral("-");
    QStringList l;
    for (double m : modlar) {
        // Rounding happens only in the text, so modes stored as 70.01 and 70.04 both read as 70.0
        // at one decimal. A value that is not finite is written as 0.
        const double v = std::isfinite(m) ? MatematikHelper::yuvarla(m, basamakAded) : 0.0;
        l << SayiExtension::toStringDilFix(v, basamakAded);
    }
    return l.join(QStringLiteral(" , "));
}

QString IstatistikData::getDosyaAd() const
{
    QString s = dersAd.value_or(QString());
    if (sinifAd) {
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += *sinifAd;
    }
    return s;
}

std::vector<double> IstatistikData::modlariBul(const std::vector<double>& v)
{
    // Indices by value, equal values in paper order: each run is one value, its first index the
    // value's first occurrence.
    std::vector<size_t> sira(v.size());
    std::iota(sira.begin(), sira.end(), size_t(0));
    std::stable_sort(sira.begin(), sira.end(), [&v](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<std::pair<size_t, size_t>> gruplar; // first index, count
    size_t enCok = 0;
    for (size_t i = 0; i < sira.size();) {
        size_t j = i;
        while (j < sira.size() && v[sira[j]] == v[sira[i]])
            ++j;
        gruplar.emplace_back(sira[i], j - i);
        enCok = std::max(enCok, j - i);
        // A NaN does not equal even itself, so its run has length 0; stepping by one keeps the
        // loop moving.
        i = j == i ? i + 1 : j;
    }
    std::vector<size_t> ilkler;
    for (const auto& [ilk, adet] : gruplar)
        if (adet == enCok)
            ilkler.push_back(ilk);
    // The groups stand in value order, so the first indices are sorted back: 70, 50, 70, 50 gives
    // first indices 1 and 0, and the result is 70, 50.
    std::sort(ilkler.begin(), ilkler.end());
    std::vector<double> sonuc;
    sonuc.reserve(ilkler.size());
    for (size_t i : ilkler)
        sonuc.push_back(v[i]);
    return sonuc;
}

// Needs ascending input. An even count takes the mean of the middle two: 40, 50, 60, 80 gives 55.
// An empty list gives 0.
double IstatistikData::medyanSirali(const std::vector<double>& s)
{
    const size_t n = s.size();
    if (n == 0)
        return 0;
    return n % 2 == 1 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2.0;
}

std::pair<double, double> IstatistikData::ceyreklerSirali(const std::vector<double>& s)
{
    if (s.empty())
        return {0, 0};
    const double m = medyanSirali(s);
    // Every value equal to the median falls out of both halves: 40, 50, 50, 60, 80 has median 50
    // and halves {40} and {60, 80}, so the quartiles are 40 and 70.
    const auto altSon = std::lower_bound(s.begin(), s.end(), m);
    const auto ustBas = std::upper_bound(s.begin(), s.end(), m);
    const std::vector<double> alt(s.begin(), altSon);
    const std::vector<double> ust(ustBas, s.end());
    return {alt.empty() ? m : medyanSirali(alt), ust.empty() ? m : medyanSirali(ust)};
}

void SinifData::setIstatistikler(int basamakAded, const std::optional<QString>& dersAd)
{
    IstatistikData& i = istatistik;
    i.basamakAded = basamakAded;
    i.dersAd = dersAd;
    i.sinifAd = ad;
    i.adet = int64_t(puanlar.size());
    i.modlar = IstatistikData::modlariBul(puanlar);
    // Sorts a copy, because `puanlar` keeps the paper order.
    std::vector<double> sirali = puanlar;
    std::sort(sirali.begin(), sirali.end());
    auto y = [](double v) { return MatematikHelper::yuvarla(v); };
    i.medyan = y(IstatistikData::medyanSirali(sirali));
    i.ortalama = y(MatematikHelper::aritmetikOrtalama(puanlar));
    // front() and back() are undefined on an empty vector, so a class without points gets 0.
    i.min = sirali.empty() ? 0.0 : y(sirali.front());
    i.max = sirali.empty() ? 0.0 : y(sirali.back());
    const auto [alt, ust] = IstatistikData::ceyreklerSirali(sirali);
    i.altCeyrek = y(alt);
    i.ustCeyrek = y(ust);
    i.sapma = y(MatematikHelper::standartSapma(puanlar));
}

// An absent name matches only an absent name, not an empty one. The reference holds until the next
// class is added, since growing the vector may move its elements.
SinifData& DersData::getSinif(const std::optional<QString>& ad)
{
    for (SinifData& s : siniflar)
        if (s.ad == ad)
            return s;
    return siniflar.emplace_back(ad);
}

}
