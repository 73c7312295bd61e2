/*
 * Turns one student's exams in one course into a table or a chart. Both take their five figures
 * per exam from ogrenciSonucDegerleri, so they switch between raw values and percentages in the
 * same way, and SinavSonucHelper does the layout.
 */
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_helper.h"

#include "arayuz/core/zaman_helper.h"
#include "morvena/view/rapor/sinavlar/_helper/sinav_sonuc_helper.h"

namespace sinavlar::ogrenci::OgrenciSonucHelper {

namespace {

// The student's figures in one exam, or their percentages.
SinavSonucHelper::Degerler ogrenciSonucDegerleri(const SinavData& s, bool yuzde)
{
    // The values are matched by position: correct, wrong, blank, net, points. Both returns must
    // keep this order.
    if (yuzde)
        return {s.dogruYuzde, s.yanlisYuzde, s.bosYuzde, s.netYuzde, s.puanYuzde};
    return {s.dogru, s.yanlis, s.bos, s.net, s.puan};
}

}

// The name is printed as it arrives in ogrenciAd, so any masking has to be done by the caller.
TabloData tablo(const RaporBase& rapor, const OgrenciData& o, const DersData& ders, const QString& ogrenciAd,
                bool isDetayli)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    TabloData t;
    t.baslikEkle(u.ders(), ders.dersAd);
    t.baslikEkle(g.ogrenci(), ogrenciAd);
    SinavSonucHelper::baslikSatiri(t, {g.no(), g.tarih(), u.sinav()},
                                   {HizalamaType::orta, HizalamaType::orta, HizalamaType::sol}, isDetayli);
    const bool yuzde = rapor.dataType() == 1;
    for (const SinavData& s : o.sinavlar)
        SinavSonucHelper::sinavSatiri(
            t, rapor, {SayiExtension::toStringDil(s.sinavNo), ZamanHelper::getTarihKisa(s.sinavTarih), s.sinavAd},
            ogrenciSonucDegerleri(s, yuzde), isDetayli);
    ozetler(t, rapor, o, isDetayli);
    return t;
}

void ozetler(TabloData& t, const RaporBase& rapor, const OgrenciData& o, bool isDetayli)
{
    SinavSonucHelper::ozetSatirlari(t, rapor, QString(), o, isDetayli);
}

GrupData grafik(const RaporBase& rapor, const OgrenciData& o, const QString& baslik, bool isDetayli)
{
    const bool yuzde = rapor.dataType() == 1;
    const double pastaMaks = yuzde ? 100.0 : o.toplamPuanOrt;
    // The detailed chart must hold the answer counts, so its limit is their sum: averages of 20
    // correct, 6 wrong and 4 blank give 30. The simple chart uses the points limit, and
    // percentages use 100 in both.
    const double maxY = isDetayli ? (yuzde ? 100.0 : o.dogruOrt + o.yanlisOrt + o.bosOrt) : pastaMaks;
    return SinavSonucHelper::sinavGrafigi(rapor, baslik, o, maxY, pastaMaks, isDetayli,
                                          [yuzde](const SinavData& e) { return ogrenciSonucDegerleri(e, yuzde); });
}

}
