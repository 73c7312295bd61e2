#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

namespace sinavlar::ogrenci {

QString OgrenciBasitRapor::raporAd() const { return DilGenel::inst().basit(); }
QString OgrenciDetayliRapor::raporAd() const { return DilGenel::inst().detayli(); }

OgrenciSonucRaporBase::OgrenciSonucRaporBase(std::shared_ptr<const KarsilastirmaServis> servis, bool isDetayli)
    : OgrenciRaporBase(std::move(servis)), _isDetayli(isDetayli)
{
}

AyarWidgetListe OgrenciSonucRaporBase::getDataAyarlari(bool isDegisinceYenile)
{
    return _dataAyarlari(isDegisinceYenile, false);
}

std::vector<TabloData> OgrenciSonucRaporBase::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            for (const OgrenciData& o : s.ogrenciler)
                l.push_back(getTablo(o, d));
    return l;
}

TabloData OgrenciSonucRaporBase::getTablo(const OgrenciData& o, const DersData& ders) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    TabloData t;
    t.baslikEkle(u.ders(), ders.dersAd);
    t.baslikEkle(g.ogrenci(), StringExtension::toGizle(o.getAd(), gizlemeType()));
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

void OgrenciSonucRaporBase::setTabloOrtalamalar(TabloData& t, const OgrenciData& o) const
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

std::vector<GrupData> OgrenciSonucRaporBase::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            for (const OgrenciData& o : s.ogrenciler)
                l.push_back(getGrafik(o, d));
    return l;
}

GrupData OgrenciSonucRaporBase::getGrafik(const OgrenciData& o, const DersData& d) const
{
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    const Dil& u = Dil::inst();
    // The label is masked as in the table title: a printed chart must not name whom the
    // table hides.
    QString baslik = d.dersAd.value_or(QString()) + QLatin1Char(' ') + StringExtension::toGizle(o.getAd(), gizlemeType());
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
