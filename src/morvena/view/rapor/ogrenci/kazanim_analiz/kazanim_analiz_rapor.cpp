#include "morvena/view/rapor/ogrenci/kazanim_analiz/kazanim_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

#include <functional>

namespace ogrenci::kazanim_analiz {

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
    RaporBase* r = this;
    auto yenile = [r, isDegisinceYenile] {
        if (isDegisinceYenile) {
            auto g = r->setIcerik();
            Q_UNUSED(g);
        }
    };
    auto tam = [yenile](std::function<void(int)> yaz) {
        return [yaz, yenile](int v) {
            yaz(v);
            yenile();
        };
    };
    AyarWidgetListe l;
    l.push_back(new SiralamaWidget(
        r->siralamaTuru(),
        [r, yenile](QString v) {
            r->setSiralamaTuru(v);
            yenile();
        },
        {{SiralamaTuru::ad, true}, {SiralamaTuru::puan, true}}));
    l.push_back(new SiralamaYonTypeWidget(r->siralamaYonType(), tam([r](int v) { r->setSiralamaYonType(v); })));
    l.push_back(new DataTypeWidget(r->dataType(), tam([r](int v) { r->setDataType(v); }),
                                   {{0, true}, {1, true}, {2, false}}));
    l.push_back(new YuzdeGorunumTypeWidget(r->yuzdeGorunumType(), tam([r](int v) { r->setYuzdeGorunumType(v); })));
    l.push_back(new OndalikliSayiBasamakAdedWidget(r->ondalikliSayiBasamakAded(),
                                                   tam([r](int v) { r->setOndalikliSayiBasamakAded(v); })));
    return l;
}

QCoro::Task<void> KazanimAnalizRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> KazanimAnalizRapor::_icerik()
{
    auto g = kazanimAnalizServis.getData(isArtan(), siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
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
    t.ozetSatirlar.append(QStringList{g.yuzde(), RaporHucreHelper::ozetYuzde(*this, d.dogruYuzde()),
                                      RaporHucreHelper::ozetYuzde(*this, d.yanlisYuzde()),
                                      RaporHucreHelper::ozetYuzde(*this, d.bosYuzde())});
}

}
