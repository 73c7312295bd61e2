/*
 * Builds the tables of the learning outcome report. `setIcerik` passes through the base's queue to
 * `_icerik`, which lets the service count with the current sort settings and then replaces the
 * tables. `getTablo` writes one course's heading and rows and calls `setTabloOrtalamalar` for the
 * summary below them. Row figures and summary percentages are formatted by RaporHucreHelper, while
 * the summed counts are written as plain whole numbers.
 */
#include "morvena/view/rapor/ogrenci/kazanim_analiz/kazanim_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinavlar/_helper/rapor_ayar_listesi.h"

namespace ogrenci::kazanim_analiz {

// The first member takes a copy and the second the moved pointer. This relies on the members being
// declared in this order; the other way round, `karsilastirmaServis` would be left null.
KazanimAnalizRapor::KazanimAnalizRapor(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(servis), kazanimAnalizServis(std::move(servis))
{
}

QString KazanimAnalizRapor::raporAd() const { return Dil::inst().kazanimAnaliz(); }

QString KazanimAnalizRapor::getRaporlananAd() const
{
    if (!karsilastirmaServis || !karsilastirmaServis->ogrenciEntity)
        return QString();
    return karsilastirmaServis->ogrenciEntity->numaraAdSoyad();
}

AyarWidgetListe KazanimAnalizRapor::getDataAyarlari(bool isDegisinceYenile)
{
    // Name and score are the two keys the service sorts by; other keys would leave the order as
    // first met.
    return RaporAyarListesi(this, isDegisinceYenile)
        .siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::puan, true}})
        .siralamaYon()
        .dataType({{0, true}, {1, true}, {2, false}})
        .yuzdeGorunum()
        .ondalikliSayiBasamak()
        .liste();
}

QCoro::Task<void> KazanimAnalizRapor::setIcerik()
{
    // The build may start later than this call, when a running one has ended, so settings are read
    // inside `_icerik` and the report must live until then.
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> KazanimAnalizRapor::_icerik()
{
    auto g = kazanimAnalizServis.getData(isArtan(), siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
    // The pointer leads into the service's own list. The tables are made from it without another
    // wait, and the queue keeps a further build from clearing it meanwhile.
    tablolar.ata(getTablolar(*dersler));
}

std::vector<TabloData> KazanimAnalizRapor::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        l.push_back(getTablo(d));
    return l;
}

TabloData KazanimAnalizRapor::getTablo(const DersData& ders) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    TabloData t;
    t.baslikEkle(u.ders(), ders.dersAd);
    t.satirlar.append(QStringList{g.no(), g.ad(), u.dogru(), u.yanlis(), u.bos()});
    t.hizalamalar = {HizalamaType::orta, HizalamaType::sol, HizalamaType::orta, HizalamaType::orta, HizalamaType::orta};
    const bool yuzde = dataType() == 1;
    int no = 0;
    for (const KazanimData& k : ders.kazanimlar) {
        const int toplam = k.dogru + k.yanlis + k.bos;
        const auto hucre = [&](int deger) {
            // Percentages are shares of the row's own answers: 3 correct, 1 wrong and 0 blank show
            // as 75, 25 and 0, or as 3, 1 and 0 for the other data types.
            return RaporHucreHelper::hucre(*this, yuzde ? (toplam == 0 ? 0.0 : 100.0 * deger / toplam) : double(deger));
        };
        t.satirlar.append(QStringList{SayiExtension::toStringDil(++no), k.kazanimAd, hucre(k.dogru), hucre(k.yanlis),
                                      hucre(k.bos)});
    }
    setTabloOrtalamalar(t, ders);
    return t;
}

void KazanimAnalizRapor::setTabloOrtalamalar(TabloData& t, const DersData& d) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag, HizalamaType::sag, HizalamaType::sag};
    t.ozetSatirlar.append(QStringList{QString(), u.dogru(), u.yanlis(), u.bos()});
    // The totals row keeps the framework's average label, as the other reports' second row.
    t.ozetSatirlar.append(QStringList{g.ortalama(), SayiExtension::toStringDil(d.dogru),
                                      SayiExtension::toStringDil(d.yanlis), SayiExtension::toStringDil(d.bos)});
    // Shares of the summed answers, not the mean of the row percentages: rows with 1 of 1 and 1 of
    // 3 correct give 2 of 4, so 50 and not 66.67. They are shown whatever the data type.
    t.ozetSatirlar.append(QStringList{g.yuzde(), RaporHucreHelper::ozetYuzde(*this, d.dogruYuzde()),
                                      RaporHucreHelper::ozetYuzde(*this, d.yanlisYuzde()),
                                      RaporHucreHelper::ozetYuzde(*this, d.bosYuzde())});
}

}
