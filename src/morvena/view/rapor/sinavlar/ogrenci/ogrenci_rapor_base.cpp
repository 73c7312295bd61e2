/*
 * Runs the rebuild shared by the student reports: the current settings go to the data service, the
 * tree it returns goes to the subclass's getTablolar and getGrafikler, and the finished lists
 * replace the shown ones. It also assembles the settings list that the subclasses offer.
 */
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/sinavlar/_helper/rapor_ayar_listesi.h"

namespace sinavlar::ogrenci {

// The pointer is copied into the first member and moved into the second. This relies on
// karsilastirmaServis being declared before dataServis; in the reverse order the copy would be
// taken from an emptied pointer.
OgrenciRaporBase::OgrenciRaporBase(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(servis), dataServis(std::move(servis))
{
}

QString OgrenciRaporBase::getRaporlananAd() const
{
    return DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma());
}

QCoro::Task<void> OgrenciRaporBase::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> OgrenciRaporBase::_icerik()
{
    auto g = dataServis.getData(isArtan(), isGruplandir(), isNegatifPuanSifirla(), siralamaTuru());
    // The list belongs to dataServis and the next getData rebuilds it, so tables and charts are
    // both built from it without another co_await in between.
    const std::vector<DersData>* dersler = co_await g;
    // Both lists are built first and then replaced, so no view sees rows of two runs.
    std::vector<TabloData> t = getTablolar(*dersler);
    std::vector<GrupData> c = getGrafikler(*dersler);
    tablolar.ata(std::move(t));
    grafikler.ata(std::move(c));
}

AyarWidgetListe OgrenciRaporBase::_dataAyarlari(bool isDegisinceYenile, bool isGizlenecekAlanlar)
{
    RaporAyarListesi l(this, isDegisinceYenile);
    l.negatifPuan()
        .siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}, {SiralamaTuru::puan, true}, {SiralamaTuru::tarih, true}})
        .siralamaYon()
        .gruplandirma()
        .dataType({{0, true}, {1, true}, {2, false}})
        .yuzdeGorunum()
        .ondalikliSayiBasamak()
        .gizleme();
    if (isGizlenecekAlanlar)
        l.gizlenecekAlanlar();
    return l.liste();
}

}
