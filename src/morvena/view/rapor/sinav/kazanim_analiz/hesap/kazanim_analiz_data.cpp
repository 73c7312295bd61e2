/*
 * Tallies answers by learning outcome, group and course, and orders the result. A caller reaches a
 * group through getSinif and an outcome through getKazanim and raises its counts; hesapla then
 * adds these up from outcome to group to course. siralama comes last, because sorting groups by
 * percentage reads those totals. Both lookups use a text-to-position index that must agree with
 * its vector, so sorting has to drop or rebuild it.
 */
#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_data.h"

#include "arayuz/io/helper/extension.h"

namespace sinav::kazanim_analiz {

namespace {
double kazanimAnalizYuzde(int64_t sayi, int64_t toplam)
{
    // 3 of 4 gives 75.0; a zero total gives 0.0 instead of a division by zero.
    return toplam == 0 ? 0.0 : 100.0 * double(sayi) / double(toplam);
}

int kazanimAnalizMetinKiyas(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseSensitive);
}

int kazanimAnalizSayiKiyas(double a, double b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
}

double KazanimData::dogruYuzde() const { return kazanimAnalizYuzde(dogru, dogru + yanlis + bos); }

double SinifData::dogruYuzde() const
{
    return kazanimlar.empty() ? 0.0 : kazanimAnalizYuzde(dogru, dogru + yanlis + bos);
}
double SinifData::yanlisYuzde() const
{
    return kazanimlar.empty() ? 0.0 : kazanimAnalizYuzde(yanlis, dogru + yanlis + bos);
}
double SinifData::bosYuzde() const
{
    return kazanimlar.empty() ? 0.0 : kazanimAnalizYuzde(bos, dogru + yanlis + bos);
}

// The returned reference holds only until the next append, which may move the vector's storage;
// keep a position instead when more records may follow.
KazanimData& SinifData::getKazanim(const QString& metin)
{
    // A size mismatch means that sorting dropped the index or that records were added directly, so
    // the positions are rebuilt before use.
    if (_indis.size() != kazanimlar.size()) {
        _indis.clear();
        for (size_t i = 0; i < kazanimlar.size(); ++i)
            _indis.emplace(kazanimlar[i].ad, i);
    }
    // The position is taken before the append: with two records, a new text maps to 2, the slot
    // emplace_back fills next.
    const auto [it, yeni] = _indis.emplace(metin, kazanimlar.size());
    if (yeni)
        kazanimlar.emplace_back(metin);
    return kazanimlar[it->second];
}

void SinifData::hesapla()
{
    dogru = yanlis = bos = 0;
    for (const KazanimData& k : kazanimlar) {
        dogru += k.dogru;
        yanlis += k.yanlis;
        bos += k.bos;
    }
}

void SinifData::siralama(bool isArtan, const QString& siralamaTuru)
{
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            kazanimlar, [](const KazanimData& a, const KazanimData& b) { return kazanimAnalizMetinKiyas(a.ad, b.ad); },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            kazanimlar,
            [](const KazanimData& a, const KazanimData& b) { return kazanimAnalizSayiKiyas(a.dogruYuzde(), b.dogruYuzde()); },
            isArtan);
    else
        return;
    _indis.clear();
}

double DersData::dogruYuzde() const
{
    return siniflar.empty() ? 0.0 : kazanimAnalizYuzde(dogru, dogru + yanlis + bos);
}

SinifData& DersData::getSinif(int gruplandirma, const KagitEntity& kagit)
{
    std::optional<QString> anahtar;
    if (gruplandirma == 1)
        anahtar = kagit.e;
    else if (gruplandirma == 2)
        anahtar = kagit.getSinifNumaraAdSoyad();
    // An absent class has its own slot, which keeps it apart from a class whose text is empty.
    if (!anahtar) {
        if (!_adsizIndis) {
            _adsizIndis = siniflar.size();
            siniflar.emplace_back();
        }
        return siniflar[*_adsizIndis];
    }
    const auto [it, yeni] = _indis.emplace(*anahtar, siniflar.size());
    if (yeni)
        siniflar.emplace_back(anahtar);
    return siniflar[it->second];
}

void DersData::hesapla()
{
    dogru = yanlis = bos = 0;
    for (SinifData& s : siniflar) {
        s.hesapla();
        dogru += s.dogru;
        yanlis += s.yanlis;
        bos += s.bos;
    }
}

void DersData::siralama(bool isArtan, const QString& siralamaTuru)
{
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            siniflar,
            [](const SinifData& a, const SinifData& b) {
                // An unnamed group sorts as empty text.
                return kazanimAnalizMetinKiyas(a.ad.value_or(QString()), b.ad.value_or(QString()));
            },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            siniflar,
            [](const SinifData& a, const SinifData& b) { return kazanimAnalizSayiKiyas(a.dogruYuzde(), b.dogruYuzde()); },
            isArtan);
    else
        return;
    // getSinif does not rebuild its index as getKazanim does, so old positions would return the
    // wrong group after a sort; they are renewed here at once.
    _indis.clear();
    _adsizIndis.reset();
    for (size_t i = 0; i < siniflar.size(); ++i) {
        if (siniflar[i].ad)
            _indis.emplace(*siniflar[i].ad, i);
        else
            _adsizIndis = i;
    }
    for (SinifData& s : siniflar)
        s.siralama(isArtan, siralamaTuru);
}

}
