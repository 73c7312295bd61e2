#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The tables and charts of the comparison reports that hold a row per exam. Their figures are
// correct, wrong and blank (the detailed reports only), net and points.
namespace SinavSonucHelper {

// One exam's figures in the data type the report shows (counts or averages, or percentages).
struct Degerler {
    double dogru = 0, yanlis = 0, bos = 0, net = 0, puan = 0;
};

// The title row: `basliklar` aligned by `hizalamalar`, then the figures' titles, centred.
inline void baslikSatiri(TabloData& t, QStringList basliklar, QList<HizalamaType> hizalamalar, bool isDetayli)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    t.hizalamalar = std::move(hizalamalar);
    if (isDetayli) {
        basliklar << u.dogru() << u.yanlis() << u.bos();
        t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
    }
    basliklar << g.net() << g.puan();
    t.hizalamalar << HizalamaType::orta << HizalamaType::orta;
    t.satirlar.append(basliklar);
}

// An exam's row: `hucreler`, then the cells of its figures.
inline void sinavSatiri(TabloData& t, const RaporBase& rapor, QStringList hucreler, const Degerler& d, bool isDetayli)
{
    if (isDetayli)
        hucreler << RaporHucreHelper::hucre(rapor, d.dogru) << RaporHucreHelper::hucre(rapor, d.yanlis)
                 << RaporHucreHelper::hucre(rapor, d.bos);
    hucreler << RaporHucreHelper::hucre(rapor, d.net) << RaporHucreHelper::hucre(rapor, d.puan);
    t.satirlar.append(hucreler);
}

// The summary under a table: `ilkHucre` over the average and the percentage row, then each
// figure's average and percentage as `k` holds them (dogruOrt, dogruYuzde and so on).
template <class K>
void ozetSatirlari(TabloData& t, const RaporBase& rapor, const QString& ilkHucre, const K& k, bool isDetayli)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    QStringList baslik{ilkHucre};
    QStringList ortalama{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    t.ozetHizalamalar = {HizalamaType::sol};
    auto ekle = [&](const QString& ad, double ort, double yuz) {
        baslik << ad;
        ortalama << RaporHucreHelper::ozet(rapor, ort);
        yuzde << RaporHucreHelper::ozetYuzde(rapor, yuz);
        t.ozetHizalamalar << HizalamaType::sag;
    };
    if (isDetayli) {
        ekle(u.dogru(), k.dogruOrt, k.dogruYuzde);
        ekle(u.yanlis(), k.yanlisOrt, k.yanlisYuzde);
        ekle(u.bos(), k.bosOrt, k.bosYuzde);
    }
    ekle(g.net(), k.netOrt, k.netYuzde);
    ekle(g.puan(), k.puanOrt, k.puanYuzde);
    t.ozetSatirlar.append(baslik);
    t.ozetSatirlar.append(ortalama);
    t.ozetSatirlar.append(yuzde);
}

// The chart over the exams of `k` (k.sinavlar), titled `baslik` with the data type's name in
// brackets and labelled by exam number. A pie shows the points average of `k` alone; the other
// kinds a value per exam, as `deger` gives an exam's figures: correct, wrong and blank when
// detailed, else points.
template <class K, class F>
GrupData sinavGrafigi(const RaporBase& rapor, QString baslik, const K& k, double maxY, double pastaMaks, bool isDetayli,
                      F deger)
{
    const bool yuzde = rapor.dataType() == 1;
    const int tur = rapor.grafikType();
    const Dil& u = Dil::inst();
    if (const std::optional<QString> etiket = DataType::getAd(rapor.dataType()))
        baslik += QStringLiteral(" (") + *etiket + QLatin1Char(')');
    QStringList altEtiketler;
    for (const auto& e : k.sinavlar)
        altEtiketler << SayiExtension::toStringDil(e.sinavNo);
    GrupData grup(baslik, tur, rapor.dokumanTemaType() == 0, 0, {altEtiketler, maxY, pastaMaks});
    if (tur == 4) {
        grup.seriler.append({DilGenel::inst().puan(), true, {yuzde ? k.puanYuzde : k.puanOrt}, RenkGrup::yesil()});
    } else if (isDetayli) {
        SeriData dogru{u.dogru(), true, {}, RenkGrup::yesil()};
        SeriData yanlis{u.yanlis(), true, {}, RenkGrup::kirmizi()};
        SeriData bos{u.bos(), true, {}, RenkGrup::mavi()};
        for (const auto& e : k.sinavlar) {
            const Degerler d = deger(e);
            dogru.degerler.append(RaporHucreHelper::deger(rapor, d.dogru));
            yanlis.degerler.append(RaporHucreHelper::deger(rapor, d.yanlis));
            bos.degerler.append(RaporHucreHelper::deger(rapor, d.bos));
        }
        grup.seriler << dogru << yanlis << bos;
    } else {
        SeriData puan{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
        for (const auto& e : k.sinavlar)
            puan.degerler.append(RaporHucreHelper::deger(rapor, deger(e).puan));
        grup.seriler << puan;
    }
    return grup;
}

}
