/*
 * Turns the outcome counts of an exam into tables and charts, one of each per course and group.
 * setIcerik hands _icerik to the base class's sequencing; _icerik awaits the sorted counts from
 * dataServis and builds both outputs from the same list. Table cells and the per-outcome charts
 * share deger, so they show the same rounded numbers, while summary rows and the single-value
 * chart read the group totals the service has already summed.
 */
#include "morvena/view/rapor/sinav/kazanim_analiz/kazanim_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_grafik.h"

#include <cmath>

namespace sinav::kazanim_analiz {

// The pointer is copied first and moved second, which relies on kagitServis being declared before
// dataServis in the class: members are initialised in declaration order, and the reverse would
// copy an emptied pointer.
KazanimAnalizRapor::KazanimAnalizRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString KazanimAnalizRapor::raporAd() const { return Dil::inst().kazanimAnaliz(); }

QString KazanimAnalizRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe KazanimAnalizRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    // The grouping choices 0, 1 and 2 are the numbers DersData::getSinif tests: 1 groups by class,
    // 2 by student, and 0 falls through to a single group.
    return {
        a.siralamaAdNumaraPuan(),
        a.siralamaYon(),
        new OzelGruplandirmaWidget(gruplandirmaType(), a.tam([this](int v) { setGruplandirmaType(v); }),
                                   {{0, true}, {1, true}, {2, true}}),
        a.dataType(),
        a.yuzdeGorunum(),
        a.ondalikBasamak(),
    };
}

QCoro::Task<void> KazanimAnalizRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> KazanimAnalizRapor::_icerik()
{
    // Sort key, direction and grouping are read before the wait, so one run counts and sorts with
    // one set of values.
    const QString anahtar = siralamaTuru();
    const bool artan = isArtan();
    const int gruplandirma = gruplandirmaType();
    auto g = dataServis.getData(gruplandirma, artan, anahtar);
    // This points at the service's own list, which the next getData empties and refills, so both
    // outputs are built from it right away and the pointer is not kept.
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(getTablolar(*dersler));
    grafikler.ata(getGrafikler(*dersler));
}

// With dataType 1 the count becomes its share of the outcome's answers, otherwise it stays a
// count: 1 correct, 1 wrong and 1 blank give 33.33 at two decimals, or plain 1. An outcome without
// answers gives 0.
double KazanimAnalizRapor::deger(const KazanimData& k, int64_t sayi) const
{
    double v = double(sayi);
    if (dataType() == 1) {
        const int64_t toplam = k.dogru + k.yanlis + k.bos;
        v = toplam == 0 ? 0.0 : 100.0 * double(sayi) / double(toplam);
    }
    return std::isfinite(v) ? MatematikHelper::yuvarla(v, ondalikliSayiBasamakAded()) : 0.0;
}

QString KazanimAnalizRapor::hucre(const KazanimData& k, int64_t sayi) const
{
    const QString s = SayiExtension::toStringDilFix(deger(k, sayi), ondalikliSayiBasamakAded());
    // The percent sign needs both the setting and percentage data; a plain count does not get one.
    return StringExtension::toYuzdeDil(s, isYuzdeGoster() && dataType() == 1);
}

// Two courses with three groups each give six tables, in the order the service sorted them; a
// course without groups adds none.
std::vector<TabloData> KazanimAnalizRapor::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            l.push_back(getTablo(d, s));
    return l;
}

TabloData KazanimAnalizRapor::getTablo(const DersData& ders, const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.ad);
    t.baslikEkle(g.grup(), sinif.ad);
    t.hizalamalar = {HizalamaType::orta, HizalamaType::sol, HizalamaType::orta, HizalamaType::orta, HizalamaType::orta};
    // The heading is the first row, and its five cells must match the five alignments above and
    // the cells of each row below.
    t.satirlar.append(QStringList{g.no(), dil.kazanim(), dil.dogru(), dil.yanlis(), dil.bos()});
    int sira = 0;
    for (const KazanimData& k : sinif.kazanimlar)
        t.satirlar.append(QStringList{SayiExtension::toStringDil(++sira), k.ad, hucre(k, k.dogru), hucre(k, k.yanlis),
                                      hucre(k, k.bos)});
    setTabloOrtalamalar(t, sinif);
    return t;
}

// The summary shows counts and percentages together whatever dataType says: totals of 6, 3 and 1
// give 60, 30 and 10 percent. It reads the group's totals, so hesapla must have run on the data.
void KazanimAnalizRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const int d = ondalikliSayiBasamakAded();
    auto yuzde = [this, d](double v) {
        return SayiExtension::toStringYuzdeDilFix(std::isfinite(v) ? MatematikHelper::yuvarla(v, d) : 0.0, d,
                                                  isYuzdeGoster());
    };
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::orta, HizalamaType::orta, HizalamaType::orta};
    t.ozetSatirlar.append(QStringList{s.ad.value_or(QString()), dil.dogru(), dil.yanlis(), dil.bos()});
    t.ozetSatirlar.append(QStringList{g.toplam(), SayiExtension::toStringDil(s.dogru), SayiExtension::toStringDil(s.yanlis),
                                      SayiExtension::toStringDil(s.bos)});
    t.ozetSatirlar.append(QStringList{g.yuzde(), yuzde(s.dogruYuzde()), yuzde(s.yanlisYuzde()), yuzde(s.bosYuzde())});
}

std::vector<GrupData> KazanimAnalizRapor::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool isYuzde = dataType() == 1;
    const int tur = grafikType();
    for (const DersData& ders : dersler) {
        // In count mode the upper bound is the whole course's answer count, so the charts of its
        // groups share one scale: groups of 40 and 60 answers are both drawn against 100.
        const double max = isYuzde ? 100.0 : double(ders.dogru + ders.yanlis + ders.bos);
        for (const SinifData& s : ders.siniflar) {
            const QString baslik = SinavRaporGrafik::baslik(ders.ad.value_or(QString()), s.ad, dataType());
            GrupData grup = SinavRaporGrafik::grup(*this, baslik, max);
            // Type 4 draws a single value, the group's correct total or percentage; other types
            // draw correct, wrong and blank per outcome.
            if (tur == 4) {
                SeriData seri{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
                seri.degerler.append(isYuzde ? s.dogruYuzde() : double(s.dogru));
                grup.seriler.append(seri);
            } else {
                // Outcomes are added in the order of the table rows, so the chart follows the same
                // sorting.
                SinavRaporGrafik::DogruYanlisBos dyb;
                for (const KazanimData& k : s.kazanimlar)
                    dyb.ekle(deger(k, k.dogru), deger(k, k.yanlis), deger(k, k.bos));
                grup.seriler << dyb.dogru << dyb.yanlis << dyb.bos;
            }
            l.push_back(std::move(grup));
        }
    }
    return l;
}

}
