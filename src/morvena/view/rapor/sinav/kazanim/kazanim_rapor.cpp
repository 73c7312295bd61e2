/*
 * Lists, for each course on the exam's optical form, the question numbers and the outcomes tied to
 * them, as one table per course. _icerik drives the work: getData loads the outcome data on first
 * use, hesapla rebuilds and sorts the course list from it, and getTablolar turns that list into
 * tables. Loading must succeed before hesapla has anything to list. Later builds reuse the loaded
 * data and only regroup and sort it.
 */
#include "morvena/view/rapor/sinav/kazanim/kazanim_rapor.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

namespace sinav::kazanim {

// The comparators return a negative, zero or positive number and ignore direction, which goes
// separately to ListeExtension::sirala. Any other key leaves the order as received.
void KazanimDersData::sirala(bool isArtan, const QString& siralamaTuru)
{
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            kazanimlar,
            [](const KazanimDataPtr& a, const KazanimDataPtr& b) {
                // An entry may lack its outcome and then sorts as empty text. `sinavKazanim` is
                // read without such a check, so every entry must carry it.
                const QString x = a->kazanim ? a->kazanim->c : QString();
                const QString y = b->kazanim ? b->kazanim->c : QString();
                return x.compare(y);
            },
            isArtan);
    else if (siralamaTuru == QLatin1String("2"))
        ListeExtension::sirala(
            kazanimlar,
            [](const KazanimDataPtr& a, const KazanimDataPtr& b) {
                const int64_t x = a->sinavKazanim->f;
                const int64_t y = b->sinavKazanim->f;
                // Compared rather than subtracted, as the difference of two 64-bit numbers may not
                // fit in an int.
                return x < y ? -1 : (y < x ? 1 : 0);
            },
            isArtan);
}

KazanimDataServis::KazanimDataServis(std::shared_ptr<KagitServis> servis)
    : kazanimServis(std::make_shared<KazanimServis>()), kagitServis(std::move(servis))
{
}

// Returns null when loading fails, which differs from a pointer to an empty list. Otherwise the
// pointer leads to the member `dersler`, refilled by each successful call.
QCoro::Task<std::vector<KazanimDersData>*> KazanimDataServis::getData(bool isArtan, QString siralamaTuru)
{
    if (!isYuklendi) {
        // Local shared pointers keep both services alive while the coroutine is suspended, even if
        // the members are replaced meanwhile.
        auto kazanim = kazanimServis;
        auto kagit = kagitServis;
        bool tamam = false;
        if (kagit && kagit->cevapServis) {
            auto t = kazanim->setSinav(kagit->sinav, kagit->cevapServis);
            tamam = co_await t;
        }
        if (!tamam) {
            LogHelper::ekleStatik(QStringLiteral("outcome data not loaded"), QStringLiteral("KazanimDataServis->getData"));
            co_return nullptr;
        }
        // Set only after success, so a failed load is tried again on the next call.
        isYuklendi = true;
    }
    co_return &hesapla(isArtan, siralamaTuru);
}

// Gives an empty list when the answer service is missing on either side.
std::vector<KazanimDersData>& KazanimDataServis::hesapla(bool isArtan, const QString& siralamaTuru)
{
    dersler.clear();
    if (!kagitServis || !kagitServis->cevapServis || !kazanimServis->cevapServis)
        return dersler;
    const CevapServis& cevap = *kagitServis->cevapServis;
    for (const OptikFormAlanEntity* alan : cevap.optikForm.getDersAdlariSirali()) {
        // A form field without a known course still produces an entry, with an empty name and the
        // outcomes found under id 0, so the list has one entry per field in form order.
        const DersPtr ders = alan ? cevap.getDersEntity(alan->d) : nullptr;
        KazanimDersData d;
        if (ders)
            d.dersAd = ders->c;
        d.kazanimlar = kazanimServis->getDersKazanimlari(ders ? ders->a : 0);
        d.sirala(isArtan, siralamaTuru);
        dersler.push_back(std::move(d));
    }
    return dersler;
}

KazanimRapor::KazanimRapor(std::shared_ptr<KagitServis> servis) : kagitServis(servis), dataServis(std::move(servis)) {}

QString KazanimRapor::raporAd() const { return Dil::inst().kazanim(); }

QString KazanimRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe KazanimRapor::getDataAyarlari(bool isDegisinceYenile)
{
    // Name and number are the two keys KazanimDersData::sirala has a rule for; points and mean are
    // listed with false.
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        a.siralama({{SiralamaTuru::ad, true},
                    {SiralamaTuru::numara, true},
                    {SiralamaTuru::puan, false},
                    {SiralamaTuru::ortalama, false}}),
        a.siralamaYon(),
    };
}

QCoro::Task<void> KazanimRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> KazanimRapor::_icerik()
{
    // Direction type 0 means ascending.
    auto g = dataServis.getData(siralamaYonType() == 0, siralamaTuru());
    const std::vector<KazanimDersData>* dersler = co_await g;
    // A failed load leaves the tables shown before.
    if (dersler)
        tablolar.ata(getTablolar(*dersler));
}

// A course without outcomes still gets its table, holding just the heading row.
std::vector<TabloData> KazanimRapor::getTablolar(const std::vector<KazanimDersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const KazanimDersData& d : dersler)
        l.push_back(getTablo(d));
    return l;
}

TabloData KazanimRapor::getTablo(const KazanimDersData& ders) const
{
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.dersAd);
    t.satirlar.append(QStringList{dil.soru(), dil.kazanim()});
    // Alignments go by column position, the question number centred and the outcome text to the
    // left, so they must follow the cell order of the rows.
    t.hizalamalar = {HizalamaType::orta, HizalamaType::sol};
    // An entry without an outcome keeps its row with an empty second cell, so its question number
    // stays visible.
    for (const KazanimDataPtr& k : ders.kazanimlar)
        t.satirlar.append(QStringList{SayiExtension::toStringDil(k->sinavKazanim->f), k->kazanim ? k->kazanim->c : QString()});
    return t;
}

}
