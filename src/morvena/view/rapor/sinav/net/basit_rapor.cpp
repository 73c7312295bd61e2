#include "morvena/view/rapor/sinav/net/basit_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/net/net_rapor_ortak.h"

namespace sinav::net {

BasitRapor::BasitRapor(std::shared_ptr<KagitServis> servis) : kagitServis(servis), netServis(std::move(servis)) {}

QString BasitRapor::raporAd() const { return DilGenel::inst().basit(); }

QString BasitRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe BasitRapor::getDataAyarlari(bool isDegisinceYenile)
{
    return netDataAyarlari(*this, isDegisinceYenile);
}

QCoro::Task<void> BasitRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> BasitRapor::_icerik()
{
    auto g = netServis.getData(isArtan(), isGruplandir(), siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(_getTablolar(*dersler));
    grafikler.ata(_getGrafikler(*dersler));
}

std::vector<TabloData> BasitRapor::_getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> t;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            t.push_back(getTablo(d, s));
    return t;
}

TabloData BasitRapor::getTablo(const DersData& ders, const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    TabloData t;
    t.baslikEkle(Dil::inst().ders(), ders.ad);
    t.baslikEkle(Dil::inst().sinif(), sinif.ad);
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta,
                     HizalamaType::sol,  HizalamaType::orta, HizalamaType::orta};
    t.satirlar.append({g.no(), g.ogrenciNumara(), Dil::inst().sinif(), g.adSoyad(), g.net(), g.puan()});
    const bool yuzde = dataType() == 1;
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        t.satirlar.append({
            SayiExtension::toStringDil(++sira),
            RaporHucreHelper::gizle(*this, StringExtension::toStringDil(o.numara), GizlenecekAlanlarType::ogrenciNumara),
            o.sinif.value_or(QString()),
            RaporHucreHelper::gizle(*this, o.adSoyad, GizlenecekAlanlarType::adSoyad),
            RaporHucreHelper::hucre(*this, yuzde ? o.netYuzde : o.net),
            RaporHucreHelper::hucre(*this, yuzde ? o.puanYuzde : o.puan),
        });
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

void BasitRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag, HizalamaType::sag};
    t.ozetSatirlar.append({s.ad.value_or(QString()), g.net(), g.puan()});
    t.ozetSatirlar.append(
        {g.ortalama(), RaporHucreHelper::ozet(*this, s.netOrtalama), RaporHucreHelper::ozet(*this, s.puanOrtalama)});
    t.ozetSatirlar.append(
        {g.yuzde(), RaporHucreHelper::ozetYuzde(*this, s.netYuzde), RaporHucreHelper::ozetYuzde(*this, s.puanYuzde)});
}

std::vector<GrupData> BasitRapor::_getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar) {
            const double max = yuzde ? 100.0 : d.puanMax;
            GrupData grup(netGrafikBaslik(*this, d.ad, s.ad), tur, dokumanTemaType() == 0, 0,
                          {std::nullopt, max, max});
            SeriData seri{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
            if (tur == 4) {
                seri.degerler.append(yuzde ? s.puanYuzde : s.puanOrtalama);
            } else {
                for (const OgrenciData& o : s.ogrenciler)
                    seri.degerler.append(RaporHucreHelper::deger(*this, yuzde ? o.puanYuzde : o.puan));
            }
            grup.seriler.append(seri);
            l.push_back(std::move(grup));
        }
    return l;
}

}
