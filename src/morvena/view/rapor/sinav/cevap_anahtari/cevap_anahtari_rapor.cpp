#include "morvena/view/rapor/sinav/cevap_anahtari/cevap_anahtari_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_soru.h"

namespace sinav::cevap_anahtari {

CevapData::CevapData(int64_t soruNo, int64_t kitapcikSayisi)
    : soruNo(soruNo), kitapcikSayisi(kitapcikSayisi)
{
    for (int64_t i = 0; i < kitapcikSayisi; ++i)
        yanitlar << QString();
}

DersData::DersData(int64_t dersId, std::optional<QString> dersAd, int64_t ilkSoruNo, int64_t soruSayisi,
                   QStringList kitapciklar)
    : dersId(dersId), dersAd(std::move(dersAd)), ilkSoruNo(ilkSoruNo), soruSayisi(soruSayisi),
      kitapciklar(std::move(kitapciklar))
{
    cevaplar.reserve(size_t(std::max<int64_t>(soruSayisi, 0)));
    for (int64_t i = 0; i < soruSayisi; ++i)
        cevaplar.emplace_back(ilkSoruNo + i, this->kitapciklar.size());
}

CevapData* DersData::getCevap(int64_t soruNo) { return sinavRaporSoru(cevaplar, ilkSoruNo, soruNo); }

CevapAnahtariDataServis::CevapAnahtariDataServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis))
{
}

QCoro::Task<std::vector<DersData>*> CevapAnahtariDataServis::getData(bool isArtan)
{
    co_return &hesapla(isArtan);
}

void CevapAnahtariDataServis::_setDersler()
{
    if (!kagitServis || !kagitServis->cevapServis)
        return;
    const CevapServis& cevap = *kagitServis->cevapServis;
    std::vector<AdDeger> liste = cevap.dersSecenekleri;
    if (liste.empty())
        liste.emplace_back(QString());
    QStringList kitapciklar;
    for (const AdDeger& k : cevap.kitapcikListe)
        kitapciklar << k.ad;
    if (kitapciklar.isEmpty())
        kitapciklar << Dil::inst().cevap();
    for (const AdDeger& d : liste) {
        const int64_t id = d.deger.isValid() ? d.deger.toLongLong() : 0;
        const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(id);
        std::optional<QString> ad;
        if (const DersPtr ders = cevap.getDersEntity(id))
            ad = ders->c;
        dersler.emplace_back(id, ad, alan ? alan->n : 1, alan ? alan->f * alan->e : 1, kitapciklar);
    }
}

std::vector<DersData>& CevapAnahtariDataServis::hesapla(bool isArtan)
{
    dersler.clear();
    _setDersler();
    if (!kagitServis || !kagitServis->cevapServis)
        return dersler;
    const CevapServis& cevap = *kagitServis->cevapServis;
    for (DersData& ders : dersler) {
        const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(ders.dersId);
        const bool sayisal = alan && alan->s == 1;
        for (qsizetype j = 0; j < ders.kitapciklar.size(); ++j) {
            // The primary entry of each question: an additional answer or a wrong-answer points
            // entry coming after it neither replaces nor empties it.
            const CevapAnahtariKumeListe kumeler =
                CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(ders.dersId, int64_t(j)));
            for (const CevapAnahtariKume& k : kumeler.liste)
                if (CevapData* satir = ders.getCevap(k.soruNo))
                    satir->yanitlar[j] = cevap.getCevapAd(*k.birincilAnahtar, true, sayisal);
        }
    }
    _siralaSoruNo(isArtan);
    return dersler;
}

void CevapAnahtariDataServis::_siralaSoruNo(bool isArtan)
{
    for (DersData& d : dersler)
        ListeExtension::sirala(
            d.cevaplar,
            [](const CevapData& a, const CevapData& b) { return a.soruNo < b.soruNo ? -1 : (b.soruNo < a.soruNo ? 1 : 0); },
            isArtan);
}

CevapAnahtariRapor::CevapAnahtariRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString CevapAnahtariRapor::raporAd() const { return Dil::inst().cevapAnahtari(); }

QString CevapAnahtariRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe CevapAnahtariRapor::getDataAyarlari(bool isDegisinceYenile)
{
    return {RaporAyarSatirlari(*this, isDegisinceYenile).siralamaYon()};
}

QCoro::Task<void> CevapAnahtariRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> CevapAnahtariRapor::_icerik()
{
    auto g = dataServis.getData(siralamaYonType() == 0);
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(getTablolar(*dersler));
}

std::vector<TabloData> CevapAnahtariRapor::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        l.push_back(getTablo(d));
    return l;
}

TabloData CevapAnahtariRapor::getTablo(const DersData& ders) const
{
    TabloData t;
    t.baslikEkle(Dil::inst().ders(), ders.dersAd);
    QStringList baslik{Dil::inst().soru()};
    baslik << ders.kitapciklar;
    t.satirlar.append(baslik);
    for (qsizetype i = 0; i < baslik.size(); ++i)
        t.hizalamalar << HizalamaType::orta;
    for (const CevapData& c : ders.cevaplar) {
        QStringList satir{SayiExtension::toStringDil(c.soruNo)};
        satir << c.yanitlar;
        t.satirlar.append(satir);
    }
    return t;
}

}
