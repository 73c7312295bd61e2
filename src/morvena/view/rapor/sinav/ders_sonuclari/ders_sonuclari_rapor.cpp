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
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_ayar_satirlari.h"

namespace sinav::ders_sonuclari {

namespace {
// A point column of a student: count mode value over count, percentage mode 100 x value over
// the scale maximum; 0 without the figure.
double dersSonuclariFigurDegeri(const DenemePuanData* p, bool yuzde)
{
    if (!p)
        return 0;
    if (yuzde)
        return MatematikHelper::yuzde(p->puan, p->max());
    return p->adet == 0 ? 0.0 : p->puan / double(p->adet);
}
}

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
    const SinavRaporAyarSatirlari a(*this, isDegisinceYenile);
    const Dil& dil = Dil::inst();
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
    const int n = dersAdiGorunecekHarfSayisi();
    return n == -1 ? ad : StringExtension::kisalt(ad, n);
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
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const bool dyb = dogruYanlisBosGoster() == 0;
    const bool yuzde = dataType() == 1;
    const int d = ondalikliSayiBasamakAded();
    TabloData t;
    t.baslikEkle(dil.sinif(), sinif.ad);
    QStringList baslik{g.no(), g.ogrenciNumara(), dil.sinif(), g.adSoyad()};
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    for (const SinifDersData& sd : sinif.dersler) {
        if (dyb) {
            baslik << dil.dogru().left(1) << dil.yanlis().left(1) << dil.bos().left(1);
            t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
        }
        baslik << _dersBaslik(sd.ad);
        t.hizalamalar << HizalamaType::orta;
    }
    baslik << g.net();
    t.hizalamalar << HizalamaType::orta;
    if (sinif.denemePuanlari.empty()) {
        baslik << g.puan();
        t.hizalamalar << HizalamaType::orta;
    } else {
        for (const DenemePuanData& p : sinif.denemePuanlari) {
            baslik << p.ad;
            t.hizalamalar << HizalamaType::orta;
        }
    }
    t.satirlar.append(baslik);
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        QStringList satir{
            SayiExtension::toStringDil(++sira),
            RaporHucreHelper::gizle(*this, StringExtension::toStringDil(o.numara), GizlenecekAlanlarType::ogrenciNumara),
            o.sinif.value_or(QString()),
            RaporHucreHelper::gizle(*this, o.adSoyad, GizlenecekAlanlarType::adSoyad),
        };
        for (const SinifDersData& sd : sinif.dersler) {
            const DersData* dd = o.getDersData(sd.id);
            if (dyb) {
                const int k = yuzde ? d : 0;
                satir << _hucre(dd ? (yuzde ? dd->dogruYuzde : dd->dogru) : 0.0, k)
                      << _hucre(dd ? (yuzde ? dd->yanlisYuzde : dd->yanlis) : 0.0, k)
                      << _hucre(dd ? (yuzde ? dd->bosYuzde : dd->bos) : 0.0, k);
            }
            satir << _hucre(dd ? (yuzde ? dd->netYuzde : dd->net) : 0.0, d);
        }
        satir << _hucre(yuzde ? o.netYuzde : o.net, d);
        if (sinif.denemePuanlari.empty()) {
            satir << _hucre(yuzde ? o.puanYuzde : o.puan, d);
        } else {
            for (const DenemePuanData& p : sinif.denemePuanlari)
                satir << _hucre(dersSonuclariFigurDegeri(o.getDenemePuan(p.ad), yuzde), d);
        }
        t.satirlar.append(satir);
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

void DersSonuclariRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    auto o = [this](double v) { return RaporHucreHelper::ozet(*this, v); };
    QStringList baslik{s.ad.value_or(QString())};
    QStringList ortalama{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    for (const SinifDersData& sd : s.dersler) {
        baslik << _dersBaslik(sd.ad);
        ortalama << o(sd.netOrtalama);
        yuzde << o(sd.netYuzde);
    }
    baslik << g.net();
    ortalama << o(s.netOrtalama);
    yuzde << o(s.netYuzde);
    if (s.denemePuanlari.empty()) {
        baslik << g.puan();
        ortalama << o(s.puanOrtalama);
        yuzde << o(s.puanYuzde);
    } else {
        for (const DenemePuanData& p : s.denemePuanlari) {
            baslik << p.ad;
            ortalama << o(p.adet == 0 ? 0.0 : p.puan / double(p.adet));
            yuzde << o(MatematikHelper::yuzde(p.puan, p.max()));
        }
    }
    t.ozetHizalamalar = QList<HizalamaType>(baslik.size(), HizalamaType::orta);
    t.ozetHizalamalar[0] = HizalamaType::sol;
    t.ozetSatirlar.append(baslik);
    t.ozetSatirlar.append(ortalama);
    t.ozetSatirlar.append(yuzde);
}

std::vector<GrupData> DersSonuclariRapor::_getGrafikler(const std::vector<SinifData>& siniflar) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    for (const SinifData& s : siniflar)
        for (const SinifDersData& sd : s.dersler) {
            QString baslik = sd.ad;
            if (s.ad)
                baslik += QLatin1Char(' ') + *s.ad;
            if (const auto etiket = DataType::getAd(dataType()))
                baslik += QStringLiteral(" (") + *etiket + QLatin1Char(')');
            const double max = yuzde ? 100.0 : sd.dogruOrtalama + sd.yanlisOrtalama + sd.bosOrtalama;
            GrupData grup(baslik, tur, dokumanTemaType() == 0, 0, {std::nullopt, max, max});
            SeriData seri{DilGenel::inst().net(), true, {}, RenkGrup::yesil()};
            if (tur == 4) {
                seri.degerler.append(yuzde ? sd.netYuzde : sd.netOrtalama);
            } else {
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
