/*
 * Holds the values and look of one chart and derives from them the kind to draw, the total and the
 * maximum.
 */
#include "arayuz/widget/rapor/grafik/grup_data.h"

#include <algorithm>

const QList<RenkGrup>& RenkGrup::renkGrupListe()
{
    // Built at the first call and shared afterwards, so the returned reference stays valid.
    static const QList<RenkGrup> liste{kirmizi(), yesil(), mavi(), sari(), pembe(), turuncu(), mor()};
    return liste;
}

GrupData::GrupData(QString baslik_, int grafikTuru_, bool isKoyu_, double minY_, Secenekler s)
    : baslik(std::move(baslik_)), isKoyu(isKoyu_), minY(minY_), maxY(s.maxY), pastaMax(s.pastaMax),
      grafikTuru(grafikTuru_), altEtiketler(std::move(s.altEtiketler))
{
}

int GrupData::cizimTuru() const
{
    return grafikTuru >= 0 && grafikTuru <= 4 ? grafikTuru : 1;
}

double GrupData::getToplam() const
{
    double toplam = 0;
    for (const auto& s : seriler)
        for (double d : s.degerler)
            toplam += d;
    return toplam;
}

double GrupData::getMax() const
{
    double enBuyuk = 0;
    for (const auto& s : seriler)
        for (double d : s.degerler)
            enBuyuk = std::max(enBuyuk, d);
    return enBuyuk;
}

double GrupData::max()
{
    // Filled on first use; a stored 0 also counts as read and isn't worked out again.
    if (!_max)
        _max = getMax();
    return *_max;
}
