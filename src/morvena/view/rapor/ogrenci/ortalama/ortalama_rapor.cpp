#include "morvena/view/rapor/ogrenci/ortalama/ortalama_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

#include <functional>

namespace ogrenci::ortalama {

QString BasitRapor::raporAd() const { return DilGenel::inst().basit(); }
QString DetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

OrtalamaRaporBase::OrtalamaRaporBase(std::shared_ptr<const KarsilastirmaServis> servis, bool isDetayli)
    : karsilastirmaServis(servis), ortalamaDataServis(std::move(servis)), _isDetayli(isDetayli)
{
}

QString OrtalamaRaporBase::getRaporlananAd() const
{
    return DilGenel::inst().itemRaporlari(DilGenel::inst().ogrenci());
}

QCoro::Task<void> OrtalamaRaporBase::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> OrtalamaRaporBase::_icerik()
{
    // The detailed data keeps negatives; its cells zero them only when written.
    auto g = ortalamaDataServis.getData(isArtan(), siralamaTuru(), !_isDetayli && isNegatifPuanSifirla());
    const std::vector<DersData>* dersler = co_await g;
    // Both lists are built first and then replaced, so no view sees rows of two runs.
    std::vector<TabloData> t = getTablolar(*dersler);
    std::vector<GrupData> c = getGrafikler(*dersler);
    tablolar.ata(std::move(t));
    grafikler.ata(std::move(c));
}

AyarWidgetListe OrtalamaRaporBase::getDataAyarlari(bool isDegisinceYenile)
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
    l.push_back(new NegatifPuanWidget(r->negatifPuanType(), tam([r](int v) { r->setNegatifPuanType(v); })));
    l.push_back(new SiralamaWidget(
        r->siralamaTuru(),
        [r, yenile](QString v) {
            r->setSiralamaTuru(v);
            yenile();
        },
        {{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}, {SiralamaTuru::puan, true}, {SiralamaTuru::tarih, true}}));
    l.push_back(new SiralamaYonTypeWidget(r->siralamaYonType(), tam([r](int v) { r->setSiralamaYonType(v); })));
    l.push_back(new DataTypeWidget(r->dataType(), tam([r](int v) { r->setDataType(v); }),
                                   {{0, true}, {1, true}, {2, false}}));
    l.push_back(new YuzdeGorunumTypeWidget(r->yuzdeGorunumType(), tam([r](int v) { r->setYuzdeGorunumType(v); })));
    l.push_back(new OndalikliSayiBasamakAdedWidget(r->ondalikliSayiBasamakAded(),
                                                   tam([r](int v) { r->setOndalikliSayiBasamakAded(v); })));
    return l;
}

std::vector<TabloData> OrtalamaRaporBase::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            for (const OgrenciData& o : s.ogrenciler)
                l.push_back(getTablo(o, d));
    return l;
}

TabloData OrtalamaRaporBase::getTablo(const OgrenciData& o, const DersData& ders) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    TabloData t;
    t.baslikEkle(u.ders(), ders.dersAd);
    t.baslikEkle(g.ogrenci(), o.ad);
    QStringList baslik{g.no(), g.tarih(), u.sinav()};
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    if (_isDetayli) {
        baslik << u.dogru() << u.yanlis() << u.bos();
        t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
    }
    baslik << g.net() << g.puan();
    t.hizalamalar << HizalamaType::orta << HizalamaType::orta;
    t.satirlar.append(baslik);

    const bool yuzde = dataType() == 1;
    for (const SinavData& s : o.sinavlar) {
        QStringList satir{SayiExtension::toStringDil(s.sinavNo), ZamanHelper::getTarihKisa(s.sinavTarih), s.sinavAd};
        if (_isDetayli)
            satir << RaporHucreHelper::hucre(*this, yuzde ? s.dogruYuzde : s.dogru)
                  << RaporHucreHelper::hucre(*this, yuzde ? s.yanlisYuzde : s.yanlis)
                  << RaporHucreHelper::hucre(*this, yuzde ? s.bosYuzde : s.bos);
        satir << RaporHucreHelper::hucre(*this, yuzde ? s.netYuzde : s.net)
              << RaporHucreHelper::hucre(*this, yuzde ? s.puanYuzde : s.puan);
        t.satirlar.append(satir);
    }
    setTabloOrtalamalar(t, o);
    return t;
}

void OrtalamaRaporBase::setTabloOrtalamalar(TabloData& t, const OgrenciData& o) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    QStringList baslik{QString()};
    QStringList ortalama{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    t.ozetHizalamalar = {HizalamaType::sol};
    auto ekle = [&](const QString& ad, double ort, double yuz) {
        baslik << ad;
        ortalama << RaporHucreHelper::ozet(*this, ort);
        yuzde << RaporHucreHelper::ozetYuzde(*this, yuz);
        t.ozetHizalamalar << HizalamaType::sag;
    };
    if (_isDetayli) {
        ekle(u.dogru(), o.dogruOrt, o.dogruYuzde);
        ekle(u.yanlis(), o.yanlisOrt, o.yanlisYuzde);
        ekle(u.bos(), o.bosOrt, o.bosYuzde);
    }
    ekle(g.net(), o.netOrt, o.netYuzde);
    ekle(g.puan(), o.puanOrt, o.puanYuzde);
    t.ozetSatirlar.append(baslik);
    t.ozetSatirlar.append(ortalama);
    t.ozetSatirlar.append(yuzde);
}

std::vector<GrupData> OrtalamaRaporBase::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            for (const OgrenciData& o : s.ogrenciler)
                l.push_back(getGrafik(o, d));
    return l;
}

GrupData OrtalamaRaporBase::getGrafik(const OgrenciData& o, const DersData& d) const
{
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    const Dil& u = Dil::inst();
    QString baslik = d.dersAd.value_or(QString());
    if (const std::optional<QString> etiket = DataType::getAd(dataType()))
        baslik += QStringLiteral(" (") + *etiket + QLatin1Char(')');
    QStringList altEtiketler;
    for (const SinavData& e : o.sinavlar)
        altEtiketler << SayiExtension::toStringDil(e.sinavNo);
    const double pastaMaks = yuzde ? 100.0 : o.toplamPuanOrt;
    const double maxY = _isDetayli ? (yuzde ? 100.0 : o.dogruOrt + o.yanlisOrt + o.bosOrt) : pastaMaks;
    GrupData grup(baslik, tur, dokumanTemaType() == 0, 0, {altEtiketler, maxY, pastaMaks});
    if (tur == 4) {
        grup.seriler.append({DilGenel::inst().puan(), true, {yuzde ? o.puanYuzde : o.puanOrt}, RenkGrup::yesil()});
    } else if (_isDetayli) {
        SeriData dogru{u.dogru(), true, {}, RenkGrup::yesil()};
        SeriData yanlis{u.yanlis(), true, {}, RenkGrup::kirmizi()};
        SeriData bos{u.bos(), true, {}, RenkGrup::mavi()};
        for (const SinavData& e : o.sinavlar) {
            dogru.degerler.append(RaporHucreHelper::deger(*this, yuzde ? e.dogruYuzde : e.dogru));
            yanlis.degerler.append(RaporHucreHelper::deger(*this, yuzde ? e.yanlisYuzde : e.yanlis));
            bos.degerler.append(RaporHucreHelper::deger(*this, yuzde ? e.bosYuzde : e.bos));
        }
        grup.seriler << dogru << yanlis << bos;
    } else {
        SeriData puan{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
        for (const SinavData& e : o.sinavlar)
            puan.degerler.append(RaporHucreHelper::deger(*this, yuzde ? e.puanYuzde : e.puan));
        grup.seriler << puan;
    }
    return grup;
}

}
