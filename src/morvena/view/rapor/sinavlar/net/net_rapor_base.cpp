/*
 * Turns the net tree into the tables and charts of the multi-exam net reports, and defines their
 * settings. setIcerik leads to _icerik, which reads the current settings, awaits the tree, builds
 * both lists from it and then replaces the displayed ones. The simple and the detailed report
 * share this path; `_isDetayli` is handed to the drawing helpers to tell them apart.
 */
#include "morvena/view/rapor/sinavlar/net/net_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/sinavlar/_helper/sinav_sonuc_helper.h"
#include "morvena/view/rapor/sinavlar/net/basit_rapor.h"
#include "morvena/view/rapor/sinavlar/net/detayli_rapor.h"
#include "morvena/view/rapor/sinavlar/_helper/rapor_ayar_listesi.h"

namespace sinavlar::net {

namespace {

// An exam's class averages, or their percentages.
SinavSonucHelper::Degerler netRaporDegerleri(const SinavData& s, bool yuzde)
{
    // Both branches must list the figures in the same order, correct, wrong, blank, net, points,
    // since the receiver knows them by position only.
    if (yuzde)
        return {s.dogruYuzde, s.yanlisYuzde, s.bosYuzde, s.netYuzde, s.puanYuzde};
    return {s.dogruOrt, s.yanlisOrt, s.bosOrt, s.netOrt, s.puanOrt};
}

}

QString BasitRapor::raporAd() const { return DilGenel::inst().basit(); }
QString DetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

// `servis` is copied into the first member and moved into the second. This relies on
// `karsilastirmaServis` being declared before `netDataServis`: members are initialised in
// declaration order, and the other way round the copy would be taken from an emptied pointer.
NetRaporBase::NetRaporBase(std::shared_ptr<const KarsilastirmaServis> servis, bool isDetayli)
    : karsilastirmaServis(servis), netDataServis(std::move(servis)), _isDetayli(isDetayli)
{
}

QString NetRaporBase::getRaporlananAd() const
{
    return DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma());
}

AyarWidgetListe NetRaporBase::getDataAyarlari(bool isDegisinceYenile)
{
    return RaporAyarListesi(this, isDegisinceYenile)
        .negatifPuan()
        .siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::puan, true}, {SiralamaTuru::tarih, true}})
        .siralamaYon()
        .gruplandirma()
        // The stored default 0 (counts) is not offered: until a choice the cells show averages.
        .dataType({{0, false}, {1, true}, {2, true}})
        .yuzdeGorunum()
        .ondalikliSayiBasamak()
        .liste();
}

QCoro::Task<void> NetRaporBase::setIcerik()
{
    // The work is passed as a callable, so _icerik starts when _siraylaOlustur calls it, not at
    // this line.
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> NetRaporBase::_icerik()
{
    // The awaited pointer refers to the list inside `netDataServis`, which the next getData call
    // replaces. No further suspension should come between the co_await and the end of
    // getGrafikler, or the rows could change while they are read.
    auto g = netDataServis.getData(isArtan(), isGruplandir(), isNegatifPuanSifirla(), siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
    // Both lists are built first and then replaced, so no view sees rows of two runs.
    std::vector<TabloData> t = getTablolar(*dersler);
    std::vector<GrupData> c = getGrafikler(*dersler);
    tablolar.ata(std::move(t));
    grafikler.ata(std::move(c));
}

// Walks courses and classes in the same order as getGrafikler, so the table and the chart at one
// position show the same course and class.
std::vector<TabloData> NetRaporBase::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            l.push_back(getTablo(d, s));
    return l;
}

TabloData NetRaporBase::getTablo(const DersData& ders, const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    TabloData t;
    t.baslikEkle(u.ders(), ders.dersAd);
    t.baslikEkle(u.sinif(), sinif.sinifAd);
    // The four headings, their four alignments and the four leading cells of each exam row below
    // must keep the same number and order.
    SinavSonucHelper::baslikSatiri(t, {g.no(), g.tarih(), g.itemSayisi(g.ogrenci()), u.sinav()},
                                   {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol},
                                   _isDetayli);
    // Only 1 selects percentages; both 0 and 2 lead to averages.
    const bool yuzde = dataType() == 1;
    // Rows follow the order the service left. `sinavNo` was given by date, so under a name or
    // points sort the first column need not run 1, 2, 3.
    for (const SinavData& s : sinif.sinavlar)
        SinavSonucHelper::sinavSatiri(t, *this,
                                      {SayiExtension::toStringDil(s.sinavNo), ZamanHelper::getTarihKisa(s.sinavTarih),
                                       SayiExtension::toStringDilFix(s.sonucSayisi, 0), s.sinavAd},
                                      netRaporDegerleri(s, yuzde), _isDetayli);
    setTabloOrtalamalar(t, sinif);
    return t;
}

void NetRaporBase::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    // A class without a name is passed as empty text here, while the table heading receives the
    // optional itself.
    SinavSonucHelper::ozetSatirlari(t, *this, s.sinifAd.value_or(QString()), s, _isDetayli);
}

std::vector<GrupData> NetRaporBase::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar) {
            QString baslik = d.dersAd.value_or(QString());
            if (s.sinifAd)
                baslik += QLatin1Char(' ') + *s.sinifAd;
            // In percentage mode both figures after `s` are 100. Otherwise the first is the
            // class's average number of answers, for example 12 correct + 5 wrong + 3 blank = 20,
            // and the second is the course's average maximum points, shared by all its classes.
            // The lambda copies `yuzde`, so it does not depend on this function's locals.
            l.push_back(SinavSonucHelper::sinavGrafigi(
                *this, baslik, s, yuzde ? 100.0 : s.dogruOrt + s.yanlisOrt + s.bosOrt, yuzde ? 100.0 : d.toplamPuanOrt,
                _isDetayli, [yuzde](const SinavData& e) { return netRaporDegerleri(e, yuzde); }));
        }
    return l;
}

}
