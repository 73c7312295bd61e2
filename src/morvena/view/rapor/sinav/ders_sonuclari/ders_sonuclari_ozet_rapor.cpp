/*
 * Turns the class list of the data service into summary tables and charts, using totals per
 * student and class rather than per course. `setIcerik` leads to `_icerik`, which awaits the
 * service and then builds tables and charts from the same list. The flag `_isDetayli` adds the
 * correct, wrong and blank columns and chart series. The net and point columns come from helpers
 * shared with the per-course report.
 */
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_ozet_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_grafik.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_tablo.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_tablo.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

namespace sinav::ders_sonuclari {

// The data service is declared first in the class, so it takes its copy of the pointer before
// `kagitServis` moves the parameter away; with the two members swapped, the service would be built
// from an empty pointer.
DersSonuclariOzetRapor::DersSonuclariOzetRapor(std::shared_ptr<KagitServis> servis, bool isDetayli)
    : denemeDataServis(servis), kagitServis(std::move(servis)), _isDetayli(isDetayli)
{
}

QString DersSonuclariBasitRapor::raporAd() const { return DilGenel::inst().basit(); }

QString DersSonuclariDetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

QString DersSonuclariOzetRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe DersSonuclariOzetRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        a.negatifPuan(),
        a.siralama({{SiralamaTuru::ad, true},
                    {SiralamaTuru::numara, true},
                    {SiralamaTuru::puan, true},
                    {SiralamaTuru::net, true}}),
        a.siralamaYon(),
        a.gruplandirma(),
        a.dataType(),
        a.yuzdeGorunum(),
        a.ondalikBasamak(),
        a.gizleme(),
        a.gizlenecekAlanlar(),
    };
}

QCoro::Task<void> DersSonuclariOzetRapor::setIcerik()
{
    // The lambda is no coroutine itself: it returns the task of a member function, whose frame
    // keeps `this`, so the capture need not outlive the call.
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> DersSonuclariOzetRapor::_icerik()
{
    auto g = denemeDataServis.getData(isArtan(), isGruplandir(), siralamaTuru());
    // Both builders read this list with no `co_await` between them, so tables and charts show the
    // same run.
    const std::vector<SinifData>* siniflar = co_await g;
    tablolar.ata(_getTablolar(*siniflar));
    grafikler.ata(_getGrafikler(*siniflar));
}

std::vector<TabloData> DersSonuclariOzetRapor::_getTablolar(const std::vector<SinifData>& siniflar) const
{
    std::vector<TabloData> t;
    for (const SinifData& s : siniflar)
        t.push_back(getTablo(s));
    return t;
}

TabloData DersSonuclariOzetRapor::getTablo(const SinifData& sinif) const
{
    const Dil& dil = Dil::inst();
    const bool yuzde = dataType() == 1;
    TabloData t;
    t.baslikEkle(dil.sinif(), sinif.ad);
    // A class without students keeps its title but gets no header row and no summary.
    if (sinif.ogrenciler.empty())
        return t;
    QStringList baslik = SinavRaporTablo::ogrenciBasliklari();
    t.hizalamalar = SinavRaporTablo::ogrenciHizalamalari();
    if (_isDetayli) {
        baslik << StringExtension::ilkHarf(dil.dogru()) << StringExtension::ilkHarf(dil.yanlis())
               << StringExtension::ilkHarf(dil.bos());
        t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
    }
    // This helper and the one in the row loop walk the same point list of the class. The order of
    // appends must match there too: the answer columns first, then net and points.
    dersSonuclariNetPuanBasliklari(sinif, baslik, t.hizalamalar);
    t.satirlar.append(baslik);
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        QStringList satir = SinavRaporTablo::ogrenciHucreleri(*this, ++sira, StringExtension::toStringDil(o.numara),
                                                              o.sinif, o.adSoyad);
        if (_isDetayli)
            satir << SinavRaporTablo::dogruYanlisBosHucreleri(*this, o, yuzde);
        dersSonuclariNetPuanHucreleri(*this, sinif, o, yuzde, satir);
        t.satirlar.append(satir);
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

void DersSonuclariOzetRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    // The three rows grow in step, one entry per column; the first column holds the class name, or
    // an empty text without one, above the two row labels.
    QStringList baslik{s.ad.value_or(QString())};
    QStringList ortalama{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    if (_isDetayli)
        SinavRaporTablo::dogruYanlisBosOzeti(*this, s, false, baslik, ortalama, yuzde);
    dersSonuclariOzetBitir(*this, s, t, baslik, ortalama, yuzde);
}

std::vector<GrupData> DersSonuclariOzetRapor::_getGrafikler(const std::vector<SinifData>& siniflar) const
{
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    // Every non-pie chart carries the figures of every class, in class order.
    SeriData net{DilGenel::inst().net(), true, {}, RenkGrup::yesil()};
    SinavRaporGrafik::DogruYanlisBos dyb;
    // The series must be complete before the first chart is built, since the non-pie charts copy
    // them: three classes give three charts with three values per series.
    for (const SinifData& s : siniflar) {
        net.degerler.append(RaporHucreHelper::deger(*this, yuzde ? s.netYuzde : s.netOrtalama));
        dyb.ekle(RaporHucreHelper::deger(*this, yuzde ? s.dogruYuzde : s.dogruOrtalama),
                 RaporHucreHelper::deger(*this, yuzde ? s.yanlisYuzde : s.yanlisOrtalama),
                 RaporHucreHelper::deger(*this, yuzde ? s.bosYuzde : s.bosOrtalama));
    }
    std::vector<GrupData> l;
    for (const SinifData& s : siniflar) {
        // In count mode the scale ends at the sum of the three averages: 12 correct, 5 wrong and 3
        // blank give 20.
        const double max = yuzde ? 100.0 : s.dogruOrtalama + s.yanlisOrtalama + s.bosOrtalama;
        GrupData grup = SinavRaporGrafik::grup(*this, SinavRaporGrafik::baslik(QString(), s.ad, dataType()), max);
        // Type 4 gets a single value, the class's own net, in place of the series gathered above.
        if (tur == 4)
            grup.seriler.append({DilGenel::inst().net(), true, {yuzde ? s.netYuzde : s.netOrtalama}, RenkGrup::yesil()});
        else if (_isDetayli)
            grup.seriler = {dyb.dogru, dyb.yanlis, dyb.bos};
        else
            grup.seriler = {net};
        l.push_back(std::move(grup));
    }
    return l;
}

}
