/*
 * Lays the records of the data service out as report tables, one for each class of each course.
 * setIcerik starts the run, _icerik waits for the sorted records and hands them to getTablolar,
 * and getTablo turns one class into a heading row and one row per student. The settings offered by
 * getDataAyarlari are read again on each run, so they decide the sorting and grouping as well as
 * which columns and figures appear.
 */
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/ogrenci_soru_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

namespace sinav::ogrenci_soru_analiz {

// The member is copied before the parameter is moved on, which relies on kagitServis being
// declared ahead of dataServis; the other way round it would be left null.
OgrenciSoruAnalizRapor::OgrenciSoruAnalizRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString OgrenciSoruAnalizRapor::raporAd() const { return Dil::inst().ogrenciSoruAnaliz(); }

QString OgrenciSoruAnalizRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

// The setter lambdas capture this, so the report must outlive the widgets that call them.
AyarWidgetListe OgrenciSoruAnalizRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        a.negatifPuan(),
        a.siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}, {SiralamaTuru::puan, true}}),
        a.siralamaYon(),
        a.gruplandirma(),
        new RaporGorunumTypeWidget(raporGorunumType(), a.tam([this](int v) { setRaporGorunumType(v); })),
        new GorunurlukTypeWidget(Dil::inst().dogruYanlisBos(), dogruYanlisBosGoster(),
                                 a.tam([this](int v) { setDogruYanlisBosGoster(v); })),
        a.dataType(),
        a.yuzdeGorunum(),
        a.ondalikBasamak(),
        a.gizleme(),
        a.gizlenecekAlanlar(),
    };
}

QCoro::Task<void> OgrenciSoruAnalizRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> OgrenciSoruAnalizRapor::_icerik()
{
    auto g = dataServis.getData(isArtan(), isGruplandir(), siralamaTuru());
    // The pointer leads into dataServis, so the tables are built from it at once, before another
    // run can replace the records.
    const std::vector<OgrenciDersData>* dersler = co_await g;
    tablolar.ata(getTablolar(*dersler));
}

std::vector<TabloData> OgrenciSoruAnalizRapor::getTablolar(const std::vector<OgrenciDersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const OgrenciDersData& d : dersler)
        for (const OgrenciSinifData& s : d.siniflar)
            l.push_back(getTablo(s, d));
    return l;
}

TabloData OgrenciSoruAnalizRapor::getTablo(const OgrenciSinifData& sinif, const OgrenciDersData& ders) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const bool dyb = dogruYanlisBosGoster() == 0;
    const bool yuzde = dataType() == 1;
    const bool detayli = raporGorunumType() != 0;
    TabloData t;
    t.baslikEkle(dil.ders(), ders.dersAd);
    t.baslikEkle(dil.sinif(), sinif.sinifAd);
    QStringList baslik{g.no(), g.ogrenciNumara(), dil.sinif(), g.adSoyad()};
    // One alignment per heading, in the same order: a column added to one list needs its partner
    // in the other. With the count columns and 20 questions there are 4 + 3 + 1 + 20 = 28.
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    if (dyb) {
        baslik << dil.dogru() << dil.yanlis() << dil.bos();
        t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
    }
    baslik << g.puan();
    t.hizalamalar << HizalamaType::orta;
    // The question headings come from the first student alone. Rows line up with them because the
    // answer lists of one course are shaped by the same area.
    if (!sinif.ogrenciler.empty())
        for (int64_t no : sinif.ogrenciler.front().soruNolar) {
            baslik << SayiExtension::toStringDil(no);
            t.hizalamalar << HizalamaType::orta;
        }
    t.satirlar.append(baslik);
    // Counts and points as cells of this report: percent sign only in percent mode.
    auto hucre = [this](double v) { return RaporHucreHelper::hucre(*this, v); };
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        // Number and name pass through gizle, so the hiding setting can act on them; the class
        // cell does not.
        QStringList satir{
            SayiExtension::toStringDil(++sira),
            RaporHucreHelper::gizle(*this, GenelAyar::inst().toStringDil(o.kagit->f), GizlenecekAlanlarType::ogrenciNumara),
            o.kagit->e.value_or(QString()),
            RaporHucreHelper::gizle(*this, o.kagit->d, GizlenecekAlanlarType::adSoyad),
        };
        const SonucEntity& s = o.sonuc;
        // Converted to double so that the shares are not cut to whole numbers: 12, 4 and 4 answers
        // give 60, 20 and 20 percent.
        const double yanit = double(s.g + s.h + s.k);
        // 0 / 0 is not a number, which a cell shows as 0.
        auto oran = [yanit](double v) { return 100.0 * v / yanit; };
        if (dyb)
            satir << hucre(yuzde ? oran(double(s.g)) : double(s.g)) << hucre(yuzde ? oran(double(s.h)) : double(s.h))
                  << hucre(yuzde ? oran(double(s.k)) : double(s.k));
        // Percent mode changes the source as well as the scale: l is taken as a share of the
        // answer count, so 11 of 20 gives 55, while otherwise m is shown.
        satir << hucre(yuzde ? oran(s.l) : s.m);
        // The three lists have equal length, so one index serves them all. In the detailed view,
        // key B with a wrong mark C reads "B-c", because wrong marks were stored in lower case.
        for (qsizetype i = 0; i < o.durumlar.size(); ++i)
            satir << (detayli ? o.cevaplar[i] + QLatin1Char('-') + o.isaretlenenler[i] : o.durumlar[i]);
        t.satirlar.append(satir);
    }
    return t;
}

}
