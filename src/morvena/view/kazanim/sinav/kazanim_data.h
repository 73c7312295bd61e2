#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_entity.h"

#include <memory>

// One question of a course of an exam: its link (always present, perhaps not stored) and its outcome.
class KazanimData : public Esitlenebilir<KazanimData> {
public:
    KazanimData(std::shared_ptr<SinavKazanimEntity> sinavKazanim, std::shared_ptr<KazanimEntity> kazanim)
        : sinavKazanim(std::move(sinavKazanim)), kazanim(std::move(kazanim))
    {
    }

    std::shared_ptr<SinavKazanimEntity> sinavKazanim;
    std::shared_ptr<KazanimEntity> kazanim;

    bool isEsit(const KazanimData& other) const override { return sinavKazanim == other.sinavKazanim; }
};
using KazanimDataPtr = std::shared_ptr<KazanimData>;
