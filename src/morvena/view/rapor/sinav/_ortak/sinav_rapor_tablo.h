#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

#include <QStringList>

#include <optional>

// Table pieces the exam reports' student lists share.
namespace SinavRaporTablo {

// The first four columns of a student list, row number, student number, class, name: their
// header texts and alignments (the name to the left, the others centred), in that order.
inline QStringList ogrenciBasliklari()
{
    const DilGenel& g = DilGenel::inst();
    return {g.no(), g.ogrenciNumara(), Dil::inst().sinif(), g.adSoyad()};
}
inline QList<HizalamaType> ogrenciHizalamalari()
{
    return {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
}

// Those four cells of the student in row `sira` (from 1): the number and the name masked as the
// report's settings say.
inline QStringList ogrenciHucreleri(const RaporBase& rapor, int sira, const QString& numara,
                                    const std::optional<QString>& sinif, const QString& adSoyad)
{
    return {
        SayiExtension::toStringDil(sira),
        RaporHucreHelper::gizle(rapor, numara, GizlenecekAlanlarType::ogrenciNumara),
        sinif.value_or(QString()),
        RaporHucreHelper::gizle(rapor, adSoyad, GizlenecekAlanlarType::adSoyad),
    };
}

// A course's name as a column title, cut to `harf` letters (-1 keeps it whole). The words that stand
// in for a missing name (the course of a general form, a deleted course) are titles, never cut.
inline QString dersAdi(const QString& ad, int harf)
{
    const QString ders = Dil::inst().ders();
    if (harf == -1 || ad == ders || ad == DilGenel::inst().itemSilindi(ders))
        return ad;
    return StringExtension::kisalt(ad, harf);
}

// A student's correct, wrong and blank cells: counts without decimals, percentages in percent mode.
template <class Ogrenci>
QStringList dogruYanlisBosHucreleri(const RaporBase& rapor, const Ogrenci& o, bool yuzde)
{
    return {
        RaporHucreHelper::hucre(rapor, yuzde ? o.dogruYuzde : double(o.dogru), 0),
        RaporHucreHelper::hucre(rapor, yuzde ? o.yanlisYuzde : double(o.yanlis), 0),
        RaporHucreHelper::hucre(rapor, yuzde ? o.bosYuzde : double(o.bos), 0),
    };
}

// The correct, wrong and blank columns of a class summary: the titles, the averages and the
// percentages, these with the percent sign when `isYuzdeIsaretli` and the report show it.
template <class Sinif>
void dogruYanlisBosOzeti(const RaporBase& rapor, const Sinif& s, bool isYuzdeIsaretli, QStringList& baslik,
                         QStringList& ortalama, QStringList& yuzde)
{
    const Dil& dil = Dil::inst();
    auto o = [&rapor](double v) { return RaporHucreHelper::ozet(rapor, v); };
    auto y = [&rapor, isYuzdeIsaretli](double v) {
        return isYuzdeIsaretli ? RaporHucreHelper::ozetYuzde(rapor, v) : RaporHucreHelper::ozet(rapor, v);
    };
    baslik << dil.dogru() << dil.yanlis() << dil.bos();
    ortalama << o(s.dogruOrtalama) << o(s.yanlisOrtalama) << o(s.bosOrtalama);
    yuzde << y(s.dogruYuzde) << y(s.yanlisYuzde) << y(s.bosYuzde);
}

}
