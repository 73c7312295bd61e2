/*
 * Loads one exam's outcome data and joins it per question. setSinav has to finish first: it
 * settles the answer-key cache and fills the three lists. getDersKazanimlari then walks a course's
 * key entries, finds each question's link and, through the link, its outcome. Links and outcomes
 * are handed out as the lists' own objects, so a change to one is seen by all holders.
 */
#include "morvena/view/kazanim/sinav/kazanim_servis.h"

#include "arayuz/io/helper/log_helper.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <exception>

KazanimServis::KazanimServis() : cevapServis(std::make_shared<CevapServis>()) {}

QCoro::Task<bool> KazanimServis::setSinav(SinavPtr sinav, std::shared_ptr<CevapServis> yuklenmisCevapServis)
{
    bool hazir = true;
    // A given cache also decides the exam: sinav is not used then, and sinavId() reads the cache's
    // own.
    if (yuklenmisCevapServis) {
        cevapServis = std::move(yuklenmisCevapServis);
    } else {
        // Held across the wait: the caller may drop this service meanwhile.
        auto cevap = cevapServis;
        auto t = cevap->setSinav(std::move(sinav), true);
        hazir = co_await t;
    }
    // Emptied before reading, so after a failure the lists hold just what was read so far, never
    // rows of an earlier exam.
    kazanimListe.clear();
    kazanimGrupListe.clear();
    sinavKazanimListe.clear();
    try {
        Veritabani& vt = Veritabani::inst();
        for (KazanimEntity& k : vt.kazanim().listele())
            kazanimListe.push_back(std::make_shared<KazanimEntity>(std::move(k)));
        kazanimGrupListe = vt.kazanimGrup().listele();
        // sinavId() asks the cache, so this must follow its loading.
        for (SinavKazanimEntity& s : vt.sinavKazanim().listeleFromSinav(sinavId()))
            sinavKazanimListe.push_back(std::make_shared<SinavKazanimEntity>(std::move(s)));
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KazanimServis->setSinav"));
        co_return false;
    }
    co_return hazir;
}

std::vector<KazanimDataPtr> KazanimServis::getDersKazanimlari(int64_t dersId) const
{
    std::vector<KazanimDataPtr> sonuc;
    const CevapAnahtariKumeListe kumeler = CevapServis::getAnahtarKumeListe(cevapServis->getCevapAnahtari(dersId, 0));
    sonuc.reserve(kumeler.liste.size());
    for (const CevapAnahtariKume& kume : kumeler.liste) {
        std::shared_ptr<SinavKazanimEntity> bag = getSinavKazanimEntity(kume.soruNo, dersId);
        // Each call makes a new link for an unlinked question, and KazanimData compares links by
        // pointer, so such rows from two calls are not equal.
        if (!bag) {
            bag = std::make_shared<SinavKazanimEntity>();
            bag->c = sinavId();
            bag->d = dersId;
            bag->f = kume.soruNo;
        }
        // The outcome is null both for a link with e = 0 and for one whose outcome is not in the
        // list.
        sonuc.push_back(std::make_shared<KazanimData>(bag, bag->e == 0 ? nullptr : getKazanimEntity(bag->e)));
    }
    return sonuc;
}

std::optional<KazanimGrupEntity> KazanimServis::getKazanimGrupEntity(int64_t grupId) const
{
    for (const KazanimGrupEntity& g : kazanimGrupListe)
        if (g.a == grupId)
            return g;
    return std::nullopt;
}

std::shared_ptr<SinavKazanimEntity> KazanimServis::getSinavKazanimEntity(int64_t soruNo, int64_t dersId) const
{
    // The list holds links of all the exam's courses, so the question number alone would not be
    // enough.
    for (const auto& s : sinavKazanimListe)
        if (s->f == soruNo && s->d == dersId)
            return s;
    return nullptr;
}

std::shared_ptr<KazanimEntity> KazanimServis::getKazanimEntity(int64_t kazanimId) const
{
    for (const auto& k : kazanimListe)
        if (k->a == kazanimId)
            return k;
    return nullptr;
}
