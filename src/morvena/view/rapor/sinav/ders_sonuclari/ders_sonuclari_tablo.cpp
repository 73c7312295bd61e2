/*
 * Supplies the closing columns that the course-results tables share, for the header, the student
 * rows and the class summary. The choice rests on the class record: an empty `denemePuanlari`
 * gives one point column, otherwise its entries give one column apiece. Header and cell functions
 * have to agree on that choice and order, or values would slip under the wrong title.
 */
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_tablo.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

namespace sinav::ders_sonuclari {

double dersSonuclariFigur(const DenemePuanData* p, bool yuzde)
{
    if (!p)
        return 0;
    if (yuzde)
        return MatematikHelper::yuzde(p->puan, p->max());
    // A value of 1200 with a count of 4 gives 300; a count of 0 yields 0 instead of a division by
    // zero.
    return p->adet == 0 ? 0.0 : p->puan / double(p->adet);
}

void dersSonuclariNetPuanBasliklari(const SinifData& sinif, QStringList& baslik, QList<HizalamaType>& hizalamalar)
{
    const DilGenel& g = DilGenel::inst();
    baslik << g.net();
    hizalamalar << HizalamaType::orta;
    if (sinif.denemePuanlari.empty()) {
        baslik << g.puan();
        hizalamalar << HizalamaType::orta;
    } else {
        for (const DenemePuanData& p : sinif.denemePuanlari) {
            baslik << p.ad;
            hizalamalar << HizalamaType::orta;
        }
    }
}

void dersSonuclariNetPuanHucreleri(const RaporBase& rapor, const SinifData& sinif, const OgrenciData& o, bool yuzde,
                                   QStringList& satir)
{
    satir << RaporHucreHelper::hucre(rapor, yuzde ? o.netYuzde : o.net);
    if (sinif.denemePuanlari.empty()) {
        satir << RaporHucreHelper::hucre(rapor, yuzde ? o.puanYuzde : o.puan);
    } else {
        // Walks the class's list, not the student's; a figure the student lacks is looked up as
        // null and counts as 0.
        for (const DenemePuanData& p : sinif.denemePuanlari)
            satir << RaporHucreHelper::hucre(rapor, dersSonuclariFigur(o.getDenemePuan(p.ad), yuzde));
    }
}

void dersSonuclariOzetBitir(const RaporBase& rapor, const SinifData& s, TabloData& t, QStringList baslik,
                            QStringList ortalama, QStringList yuzde)
{
    const DilGenel& g = DilGenel::inst();
    auto o = [&rapor](double v) { return RaporHucreHelper::ozet(rapor, v); };
    baslik << g.net();
    ortalama << o(s.netOrtalama);
    yuzde << o(s.netYuzde);
    if (s.denemePuanlari.empty()) {
        baslik << g.puan();
        ortalama << o(s.puanOrtalama);
        yuzde << o(s.puanYuzde);
    } else {
        for (const DenemePuanData& p : s.denemePuanlari) {
            baslik << p.ad;
            ortalama << o(dersSonuclariFigur(&p, false));
            yuzde << o(dersSonuclariFigur(&p, true));
        }
    }
    // Sized from the finished header, so it must come after the last column is added; net and
    // points give at least two entries, which makes index 0 valid.
    t.ozetHizalamalar = QList<HizalamaType>(baslik.size(), HizalamaType::orta);
    t.ozetHizalamalar[0] = HizalamaType::sol;
    t.ozetSatirlar.append(baslik);
    t.ozetSatirlar.append(ortalama);
    t.ozetSatirlar.append(yuzde);
}

}
