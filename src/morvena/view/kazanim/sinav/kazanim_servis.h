#pragma once

#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_data.h"
#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_entity.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

// The outcome data of one exam: every stored outcome and group, the exam's question links and its
// answer-key cache, which tells the questions of each course. The lists are public and shared in
// place with the picker; the reports read them directly.
class KazanimServis {
public:
    KazanimServis();

    // Every stored outcome, in table order.
    std::vector<std::shared_ptr<KazanimEntity>> kazanimListe;
    // Every stored outcome group.
    std::vector<KazanimGrupEntity> kazanimGrupListe;
    // The exam's links, in table order.
    std::vector<std::shared_ptr<SinavKazanimEntity>> sinavKazanimListe;
    std::shared_ptr<CevapServis> cevapServis;

    // Loads the exam's key cache (quietly), or takes the given one as it is loaded already, then
    // replaces the three lists. False when the cache could not be loaded or a list could not be
    // read; a general form's exam without a question count throws, as the cache does.
    QCoro::Task<bool> setSinav(SinavPtr sinav, std::shared_ptr<CevapServis> yuklenmisCevapServis = nullptr);

    // One row per question of the course that has a key entry in booklet 0, ascending. A question
    // without link gets a new link that is not stored and not listed.
    std::vector<KazanimDataPtr> getDersKazanimlari(int64_t dersId) const;
    std::optional<KazanimGrupEntity> getKazanimGrupEntity(int64_t grupId) const;
    // The first link of the question and course, or none.
    std::shared_ptr<SinavKazanimEntity> getSinavKazanimEntity(int64_t soruNo, int64_t dersId) const;
    std::shared_ptr<KazanimEntity> getKazanimEntity(int64_t kazanimId) const;

    int64_t sinavId() const { return cevapServis && cevapServis->sinav ? cevapServis->sinav->a : 0; }
};
