/*
 * Builds the per-course view of the exam: one table per class, and one net chart per class and
 * course. `_icerik` awaits the data service, then hands its class list to `_getTablolar` and
 * `_getGrafikler`. Columns follow the class's course list and a student's records are looked up by
 * course id, so students with missing courses still line up. Two settings of this report shape the
 * columns: whether the answer counts show, and how far course names are cut.
 */
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_rapor.h"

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

// Member order decides here as well: the service copies the pointer first, and the move into
// `kagitServis` comes last.
DersSonuclariRapor::DersSonuclariRapor(std::shared_ptr<KagitServis> servis)
    : denemeDataServis(servis), kagitServis(std::move(servis))
{
}

QString DersSonuclariRapor::raporAd() const { return Dil::inst().dersSonuclari(); }

QString DersSonuclariRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe DersSonuclariRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    const Dil& dil = Dil::inst();
    // The extra sort choices come from the last `getData`, so this list has to be built again
    // after a run to offer the choices of that run.
    return {
        a.negatifPuan(),
        a.siralama({{SiralamaTuru::ad, true},
                    {SiralamaTuru::numara, true},
                    {SiralamaTuru::puan, true},
                    {SiralamaTuru::net, true}},
                   denemeDataServis.getPuanSiralamalari()),
        a.siralamaYon(),
        a.gruplandirma(),
        new GorunurlukTypeWidget(dil.dogruYanlisBos(), dogruYanlisBosGoster(),
                                 a.tam([this](int v) { setDogruYanlisBosGoster(v); })),
        a.dataType(),
        a.yuzdeGorunum(),
        a.ondalikBasamak(),
        new HarfSayisiWidget(dersAdiGorunecekHarfSayisi(), dil.ders(),
                             a.tam([this](int v) { setDersAdiGorunecekHarfSayisi(v); })),
        a.gizleme(),
        a.gizlenecekAlanlar(),
    };
}

QCoro::Task<void> DersSonuclariRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> DersSonuclariRapor::_icerik()
{
    auto g = denemeDataServis.getData(isArtan(), isGruplandir(), siralamaTuru());
    const std::vector<SinifData>* siniflar = co_await g;
    tablolar.ata(_getTablolar(*siniflar));
    grafikler.ata(_getGrafikler(*siniflar));
}

QString DersSonuclariRapor::_hucre(double sayi, int basamak) const
{
    return RaporHucreHelper::hucre(*this, sayi, basamak);
}

QString DersSonuclariRapor::_dersBaslik(const QString& ad) const
{
    // Table header and class summary both go through here, so a course carries the same shortened
    // title in both.
    return SinavRaporTablo::dersAdi(ad, dersAdiGorunecekHarfSayisi());
}

std::vector<TabloData> DersSonuclariRapor::_getTablolar(const std::vector<SinifData>& siniflar) const
{
    std::vector<TabloData> t;
    for (const SinifData& s : siniflar)
        t.push_back(getTablo(s));
    return t;
}

TabloData DersSonuclariRapor::getTablo(const SinifData& sinif) const
{
    const Dil& dil = Dil::inst();
    // The setting works inverted: 0, its default, shows the three answer columns.
    const bool dyb = dogruYanlisBosGoster() == 0;
    const bool yuzde = dataType() == 1;
    const int d = ondalikliSayiBasamakAded();
    TabloData t;
    t.baslikEkle(dil.sinif(), sinif.ad);
    QStringList baslik = SinavRaporTablo::ogrenciBasliklari();
    t.hizalamalar = SinavRaporTablo::ogrenciHizalamalari();
    // A course adds four columns with the answer counts shown and one without: five courses make
    // 20 or 5. The row loop below must append in the same order.
    for (const SinifDersData& sd : sinif.dersler) {
        if (dyb) {
            baslik << dil.dogru().left(1) << dil.yanlis().left(1) << dil.bos().left(1);
            t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
        }
        baslik << _dersBaslik(sd.ad);
        t.hizalamalar << HizalamaType::orta;
    }
    dersSonuclariNetPuanBasliklari(sinif, baslik, t.hizalamalar);
    t.satirlar.append(baslik);
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        QStringList satir = SinavRaporTablo::ogrenciHucreleri(*this, ++sira, StringExtension::toStringDil(o.numara),
                                                              o.sinif, o.adSoyad);
        for (const SinifDersData& sd : sinif.dersler) {
            // A student may have no record for a course of the class; zeros fill those cells so
            // that the later columns stay under their headers.
            const DersData* dd = o.getDersData(sd.id);
            if (dyb) {
                // Counts are written with 0 decimals and their percentages with the set number: a
                // count of 7 goes out with 0, a share of 35 with `d`. The net below takes `d` in
                // both modes.
                const int k = yuzde ? d : 0;
                satir << _hucre(dd ? (yuzde ? dd->dogruYuzde : dd->dogru) : 0.0, k)
                      << _hucre(dd ? (yuzde ? dd->yanlisYuzde : dd->yanlis) : 0.0, k)
                      << _hucre(dd ? (yuzde ? dd->bosYuzde : dd->bos) : 0.0, k);
            }
            satir << _hucre(dd ? (yuzde ? dd->netYuzde : dd->net) : 0.0, d);
        }
        dersSonuclariNetPuanHucreleri(*this, sinif, o, yuzde, satir);
        t.satirlar.append(satir);
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

void DersSonuclariRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    // The summary has one net column per course whatever the answer-column setting, so its columns
    // need not match the student table: five courses without point figures make 1 + 5 + 2 = 8.
    const DilGenel& g = DilGenel::inst();
    auto o = [this](double v) { return RaporHucreHelper::ozet(*this, v); };
    QStringList baslik{s.ad.value_or(QString())};
    QStringList ortalama{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    for (const SinifDersData& sd : s.dersler) {
        baslik << _dersBaslik(sd.ad);
        // Average and percentage are both filled in whatever `dataType` says; that choice steers
        // the student cells and the charts.
        ortalama << o(sd.netOrtalama);
        yuzde << o(sd.netYuzde);
    }
    dersSonuclariOzetBitir(*this, s, t, baslik, ortalama, yuzde);
}

std::vector<GrupData> DersSonuclariRapor::_getGrafikler(const std::vector<SinifData>& siniflar) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    // Charts stand class by class, and within a class in course order: two classes of five courses
    // give ten charts.
    for (const SinifData& s : siniflar)
        for (const SinifDersData& sd : s.dersler) {
            // In count mode the scale ends at the summed averages of this course: 9 correct, 4
            // wrong and 2 blank give 15.
            const double max = yuzde ? 100.0 : sd.dogruOrtalama + sd.yanlisOrtalama + sd.bosOrtalama;
            GrupData grup = SinavRaporGrafik::grup(*this, SinavRaporGrafik::baslik(sd.ad, s.ad, dataType()), max);
            SeriData seri{DilGenel::inst().net(), true, {}, RenkGrup::yesil()};
            // Type 4 draws one value, the class figure; the other types get a value per student,
            // in the order the service sorted them.
            if (tur == 4) {
                seri.degerler.append(yuzde ? sd.netYuzde : sd.netOrtalama);
            } else {
                // Students without a record for the course are left out here, while the table
                // gives them zeros, so a series can be shorter than the class.
                for (const OgrenciData& o : s.ogrenciler)
                    if (const DersData* dd = o.getDersData(sd.id))
                        seri.degerler.append(RaporHucreHelper::deger(*this, yuzde ? dd->netYuzde : dd->net));
            }
            grup.seriler.append(seri);
            l.push_back(std::move(grup));
        }
    return l;
}

}
