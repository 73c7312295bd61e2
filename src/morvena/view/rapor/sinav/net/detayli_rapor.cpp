#include "morvena/view/rapor/sinav/net/detayli_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/net/net_rapor_ortak.h"

namespace sinav::net {

DetayliRapor::DetayliRapor(std::shared_ptr<KagitServis> servis) : kagitServis(servis), netServis(std::move(servis)) {}

QString DetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

QString DetayliRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe DetayliRapor::getDataAyarlari(bool isDegisinceYenile)
{
    return netDataAyarlari(*this, isDegisinceYenile);
}

QCoro::Task<void> DetayliRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> DetayliRapor::_icerik()
{
    auto g = netServis.getData(isArtan(), isGruplandir(), siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(_getTablolar(*dersler));
    grafikler.ata(_getGrafikler(*dersler));
}

std::vector<TabloData> DetayliRapor::_getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> t;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            t.push_back(getTablo(d, s));
    return t;
}

TabloData DetayliRapor::getTablo(const DersData& ders, const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.ad);
    t.baslikEkle(dil.sinif(), sinif.ad);
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol, HizalamaType::orta,
                     HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::orta};
    t.satirlar.append({g.no(), g.ogrenciNumara(), dil.sinif(), g.adSoyad(), dil.dogru().left(1), dil.yanlis().left(1),
                       dil.bos().left(1), g.net(), g.puan()});
    const bool yuzde = dataType() == 1;
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        t.satirlar.append({
            SayiExtension::toStringDil(++sira),
            RaporHucreHelper::gizle(*this, StringExtension::toStringDil(o.numara), GizlenecekAlanlarType::ogrenciNumara),
            o.sinif.value_or(QString()),
            RaporHucreHelper::gizle(*this, o.adSoyad, GizlenecekAlanlarType::adSoyad),
            RaporHucreHelper::hucre(*this, yuzde ? o.dogruYuzde : double(o.dogru), 0),
            RaporHucreHelper::hucre(*this, yuzde ? o.yanlisYuzde : double(o.yanlis), 0),
            RaporHucreHelper::hucre(*this, yuzde ? o.bosYuzde : double(o.bos), 0),
            RaporHucreHelper::hucre(*this, yuzde ? o.netYuzde : o.net),
            RaporHucreHelper::hucre(*this, yuzde ? o.puanYuzde : o.puan),
        });
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

void DetayliRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag, HizalamaType::sag,
                         HizalamaType::sag, HizalamaType::sag, HizalamaType::sag};
    t.ozetSatirlar.append({s.ad.value_or(QString()), dil.dogru(), dil.yanlis(), dil.bos(), g.net(), g.puan()});
    auto o = [this](double v) { return RaporHucreHelper::ozet(*this, v); };
    auto y = [this](double v) { return RaporHucreHelper::ozetYuzde(*this, v); };
    t.ozetSatirlar.append({g.ortalama(), o(s.dogruOrtalama), o(s.yanlisOrtalama), o(s.bosOrtalama), o(s.netOrtalama),
                           o(s.puanOrtalama)});
    t.ozetSatirlar.append(
        {g.yuzde(), y(s.dogruYuzde), y(s.yanlisYuzde), y(s.bosYuzde), y(s.netYuzde), y(s.puanYuzde)});
}

std::vector<GrupData> DetayliRapor::_getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    const Dil& dil = Dil::inst();
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar) {
            const double maxY = yuzde ? 100.0 : s.dogruOrtalama + s.yanlisOrtalama + s.bosOrtalama;
            GrupData grup(netGrafikBaslik(*this, d.ad, s.ad), tur, dokumanTemaType() == 0, 0,
                          {std::nullopt, maxY, yuzde ? 100.0 : d.puanMax});
            if (tur == 4) {
                grup.seriler.append(
                    {DilGenel::inst().puan(), true, {yuzde ? s.puanYuzde : s.puanOrtalama}, RenkGrup::yesil()});
            } else {
                SeriData dogru{dil.dogru(), true, {}, RenkGrup::yesil()};
                SeriData yanlis{dil.yanlis(), true, {}, RenkGrup::kirmizi()};
                SeriData bos{dil.bos(), true, {}, RenkGrup::mavi()};
                for (const OgrenciData& o : s.ogrenciler) {
                    dogru.degerler.append(RaporHucreHelper::deger(*this, yuzde ? o.dogruYuzde : double(o.dogru)));
                    yanlis.degerler.append(RaporHucreHelper::deger(*this, yuzde ? o.yanlisYuzde : double(o.yanlis)));
                    bos.degerler.append(RaporHucreHelper::deger(*this, yuzde ? o.bosYuzde : double(o.bos)));
                }
                grup.seriler = {dogru, yanlis, bos};
            }
            l.push_back(std::move(grup));
        }
    return l;
}

}
