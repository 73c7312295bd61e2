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
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_ayar_satirlari.h"

namespace sinav::ders_sonuclari {

namespace {
// A student's point figure under the class aggregate of that name: count mode value over count,
// percentage mode 100 x value over the scale maximum; 0 when the student lacks it.
double dersSonuclariOzetFigur(const DenemePuanData* p, bool yuzde)
{
    if (!p)
        return 0;
    if (yuzde)
        return MatematikHelper::yuzde(p->puan, p->max());
    return p->adet == 0 ? 0.0 : p->puan / double(p->adet);
}
}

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
    const SinavRaporAyarSatirlari a(*this, isDegisinceYenile);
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
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> DersSonuclariOzetRapor::_icerik()
{
    auto g = denemeDataServis.getData(isArtan(), isGruplandir(), siralamaTuru());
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
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const bool yuzde = dataType() == 1;
    TabloData t;
    t.baslikEkle(dil.sinif(), sinif.ad);
    if (sinif.ogrenciler.empty())
        return t;
    QStringList baslik{g.no(), g.ogrenciNumara(), dil.sinif(), g.adSoyad()};
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    if (_isDetayli) {
        baslik << StringExtension::ilkHarf(dil.dogru()) << StringExtension::ilkHarf(dil.yanlis())
               << StringExtension::ilkHarf(dil.bos());
        t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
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
        if (_isDetayli)
            satir << RaporHucreHelper::hucre(*this, yuzde ? o.dogruYuzde : o.dogru, 0)
                  << RaporHucreHelper::hucre(*this, yuzde ? o.yanlisYuzde : o.yanlis, 0)
                  << RaporHucreHelper::hucre(*this, yuzde ? o.bosYuzde : o.bos, 0);
        satir << RaporHucreHelper::hucre(*this, yuzde ? o.netYuzde : o.net);
        if (sinif.denemePuanlari.empty()) {
            satir << RaporHucreHelper::hucre(*this, yuzde ? o.puanYuzde : o.puan);
        } else {
            // Under each aggregate's own header, whatever order the student holds them in.
            for (const DenemePuanData& p : sinif.denemePuanlari)
                satir << RaporHucreHelper::hucre(*this, dersSonuclariOzetFigur(o.getDenemePuan(p.ad), yuzde));
        }
        t.satirlar.append(satir);
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

void DersSonuclariOzetRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    auto o = [this](double v) { return RaporHucreHelper::ozet(*this, v); };
    QStringList baslik{s.ad.value_or(QString())};
    QStringList ortalama{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    if (_isDetayli) {
        baslik << dil.dogru() << dil.yanlis() << dil.bos();
        ortalama << o(s.dogruOrtalama) << o(s.yanlisOrtalama) << o(s.bosOrtalama);
        yuzde << o(s.dogruYuzde) << o(s.yanlisYuzde) << o(s.bosYuzde);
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

std::vector<GrupData> DersSonuclariOzetRapor::_getGrafikler(const std::vector<SinifData>& siniflar) const
{
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    const Dil& dil = Dil::inst();
    // Every non-pie chart carries the figures of every class, in class order.
    SeriData net{DilGenel::inst().net(), true, {}, RenkGrup::yesil()};
    SeriData dogru{dil.dogru(), true, {}, RenkGrup::yesil()};
    SeriData yanlis{dil.yanlis(), true, {}, RenkGrup::kirmizi()};
    SeriData bos{dil.bos(), true, {}, RenkGrup::mavi()};
    for (const SinifData& s : siniflar) {
        net.degerler.append(RaporHucreHelper::deger(*this, yuzde ? s.netYuzde : s.netOrtalama));
        dogru.degerler.append(RaporHucreHelper::deger(*this, yuzde ? s.dogruYuzde : s.dogruOrtalama));
        yanlis.degerler.append(RaporHucreHelper::deger(*this, yuzde ? s.yanlisYuzde : s.yanlisOrtalama));
        bos.degerler.append(RaporHucreHelper::deger(*this, yuzde ? s.bosYuzde : s.bosOrtalama));
    }
    std::vector<GrupData> l;
    for (const SinifData& s : siniflar) {
        QString baslik;
        if (s.ad)
            baslik = QLatin1Char(' ') + *s.ad;
        if (const auto birim = DataType::getAd(dataType()))
            baslik += QStringLiteral(" (") + *birim + QLatin1Char(')');
        const double max = yuzde ? 100.0 : s.dogruOrtalama + s.yanlisOrtalama + s.bosOrtalama;
        GrupData grup(baslik, tur, dokumanTemaType() == 0, 0, {std::nullopt, max, max});
        if (tur == 4)
            grup.seriler.append({DilGenel::inst().net(), true, {yuzde ? s.netYuzde : s.netOrtalama}, RenkGrup::yesil()});
        else if (_isDetayli)
            grup.seriler = {dogru, yanlis, bos};
        else
            grup.seriler = {net};
        l.push_back(std::move(grup));
    }
    return l;
}

}
