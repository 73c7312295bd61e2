/*
 * Turns the counts of compared pairs into percentages and puts the results in order. Sorting runs
 * from a course through its groups, by name, down to the pairs of each group, with one direction
 * for both levels. getSiralamaEkListe ties the labels to the sort: the place of the chosen label
 * in that list selects the comparison, so the list and the switch in SinifData::sirala must change
 * together.
 */
#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"

#include <algorithm>
#include <functional>

namespace sinav::kopya {

void KopyaData::hesapla()
{
    // The four counts are shares of their own sum: 12, 4, 3 and 1 add up to 20 and give 60, 20, 15
    // and 5 percent.
    const int64_t toplam = dogru + yanlis + bos + farkli;
    auto yuzde = [toplam](int64_t v) { return toplam == 0 ? 0.0 : 100.0 * double(v) / double(toplam); };
    dogruYuzde = yuzde(dogru);
    yanlisYuzde = yuzde(yanlis);
    bosYuzde = yuzde(bos);
    farkliYuzde = yuzde(farkli);
}

bool SinifData::isKiyaslandi(int64_t a, int64_t b) const
{
    return std::any_of(kopyalar.begin(), kopyalar.end(), [a, b](const KopyaData& k) {
        return (k.birinciId == a && k.ikinciId == b) || (k.birinciId == b && k.ikinciId == a);
    });
}

QStringList SinifData::getSiralamaEkListe()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    return {SayiExtension::toInciDil(1, g.adSoyad()),       SayiExtension::toInciDil(2, g.adSoyad()),
            SayiExtension::toInciDil(1, g.ogrenciNumara()), SayiExtension::toInciDil(2, g.ogrenciNumara()),
            SayiExtension::toInciDil(1, g.puan()),          SayiExtension::toInciDil(2, g.puan()),
            d.dogru(),                                      d.yanlis(),
            d.bos(),                                        g.farkli()};
}

namespace {

int kopyaMetinKiyas(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // An absent text compares equal to an empty one, so both come before every other text in
    // ascending order.
    return a.value_or(QString()).compare(b.value_or(QString()));
}

template <class T>
int kopyaSayiKiyas(T a, T b)
{
    // Built on less-than alone, since a difference cast to int would lose fractions: 70.5 and 70.2
    // would look equal.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}

void SinifData::sirala(bool isArtan, const QString& siralamaTuru)
{
    const QStringList etiketler = getSiralamaEkListe();
    // The labels are rebuilt in the current language, so a key kept from another language may give
    // -1, which ends in the default case.
    const int no = int(etiketler.indexOf(siralamaTuru));
    std::function<int(const KopyaData&, const KopyaData&)> kiyas;
    switch (no) {
    case 0: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaMetinKiyas(a.birinciAd, b.birinciAd); }; break;
    case 1: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaMetinKiyas(a.ikinciAd, b.ikinciAd); }; break;
    case 2:
        // Numbers are compared as text, so "10" comes before "9".
        kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaMetinKiyas(a.birinciNumara, b.birinciNumara); };
        break;
    case 3:
        kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaMetinKiyas(a.ikinciNumara, b.ikinciNumara); };
        break;
    case 4: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaSayiKiyas(a.birinciPuan, b.birinciPuan); }; break;
    case 5: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaSayiKiyas(a.ikinciPuan, b.ikinciPuan); }; break;
    case 6: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaSayiKiyas(a.dogru, b.dogru); }; break;
    case 7: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaSayiKiyas(a.yanlis, b.yanlis); }; break;
    case 8: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaSayiKiyas(a.bos, b.bos); }; break;
    case 9: kiyas = [](const KopyaData& a, const KopyaData& b) { return kopyaSayiKiyas(a.farkli, b.farkli); }; break;
    default: return;
    }
    ListeExtension::sirala(kopyalar, kiyas, isArtan);
}

SinifData& DersData::getSinifData(const std::optional<QString>& ad)
{
    for (SinifData& s : siniflar)
        if (s.ad == ad)
            return s;
    // The returned reference points into the vector; a later append may move the groups and leave
    // it dangling.
    return siniflar.emplace_back(ad);
}

bool DersData::isBos() const
{
    return std::all_of(siniflar.begin(), siniflar.end(), [](const SinifData& s) { return s.kopyalar.empty(); });
}

void DersData::boslariKaldir()
{
    std::erase_if(siniflar, [](const SinifData& s) { return s.kopyalar.empty(); });
}

void DersData::sirala(bool isArtan, const QString& siralamaTuru)
{
    ListeExtension::sirala(
        siniflar, [](const SinifData& a, const SinifData& b) { return kopyaMetinKiyas(a.ad, b.ad); }, isArtan);
    for (SinifData& s : siniflar)
        s.sirala(isArtan, siralamaTuru);
}

}
