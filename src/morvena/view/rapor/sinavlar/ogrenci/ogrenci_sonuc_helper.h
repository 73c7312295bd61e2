#pragma once

#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data.h"

#include <QString>

#include <vector>

// What the multi-exam student reports and the per-student average reports share: one table and
// one chart per student and course, with a row per exam the student sat. The detailed ones add
// correct, wrong and blank.
namespace sinavlar::ogrenci::OgrenciSonucHelper {

// The student's table in `ders`, its title naming him `ogrenciAd`, his averages below.
TabloData tablo(const RaporBase& rapor, const OgrenciData& ogrenci, const DersData& ders, const QString& ogrenciAd,
                bool isDetayli);
// The summary rows of the student's table.
void ozetler(TabloData& tablo, const RaporBase& rapor, const OgrenciData& ogrenci, bool isDetayli);
// The student's chart titled `baslik` (the data type's name follows it).
GrupData grafik(const RaporBase& rapor, const OgrenciData& ogrenci, const QString& baslik, bool isDetayli);

// `f(ogrenci, ders)` for every student of every class of every course, in that order.
template <class F>
auto herOgrenci(const std::vector<DersData>& dersler, F f)
{
    std::vector<decltype(f(std::declval<const OgrenciData&>(), std::declval<const DersData&>()))> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            for (const OgrenciData& o : s.ogrenciler)
                l.push_back(f(o, d));
    return l;
}

}
