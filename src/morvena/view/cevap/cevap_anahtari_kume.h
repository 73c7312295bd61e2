#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_entity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The entries of one question of one course and booklet; the primary entry is the last one that is
// not additional (a new empty entry until one is added).
class CevapAnahtariKume : public Esitlenebilir<CevapAnahtariKume> {
public:
    int64_t soruNo = 0;
    std::vector<std::shared_ptr<CevapAnahtariEntity>> anahtarlar;
    std::shared_ptr<CevapAnahtariEntity> birincilAnahtar = std::make_shared<CevapAnahtariEntity>();

    // A stored entry (id above 0) with a text or a word other than 0 and -2.
    bool isAnahtarGirilmis() const;
    double getMaksimumPuan() const;
    // One entry: its points to one decimal ("5.0"); several: "min/max" in whole numbers, "max\min"
    // under right-to-left text.
    QString getPuan(bool isRtl) const;
    QString getPuan() const;
    // The entries as the judging takes them.
    std::vector<const CevapAnahtariEntity*> girdiler() const;
    // The same into a list the caller keeps, so that scoring many papers allocates once.
    void girdiler(std::vector<const CevapAnahtariEntity*>& hedef) const;

    bool isEsit(const CevapAnahtariKume&) const override { return false; }
};

struct CevapAnahtariKumeListe {
    std::vector<CevapAnahtariKume> liste;
};
