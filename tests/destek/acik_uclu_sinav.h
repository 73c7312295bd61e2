#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <cstdint>
#include <memory>

// An open-ended exam in the open test database (testVeritabaniniAc first) on the built-in
// open-ended form for up to 20 points (id 101), keyed the way the exam editor keys it (one
// additional entry per point) and scored by CevapServis. The form catalogue hook is set.
//
// Five questions with maxima 10, 5, 10, 10, 15 (exam total 50). Points per question, the
// marked option at index i standing for i + 1 ("-" blank; 102's question 2 is marked at
// index 9, beyond its maximum of 5, and earns 0):
//   8-A 101 Ada Yıldız     7 0 3 - -     total 10
//   8-A 102 Bora Kılıç     8 2 5 - -     total 15
//   8-A 103 Cem Doğan      8 3 5 - -     total 16
//   8-B 201 Deniz Aksoy   10 5 10 10 15  total 50
//   8-B 202 Ece Tuna       6 1 2 3 4     total 16
struct AcikUcluSinav {
    std::shared_ptr<SinavEntity> sinav;
    int64_t okulId = 0;
    // The outcome linked to question 1 ("Olasılık"); the others have none.
    int64_t kazanimId = 0;

    static AcikUcluSinav olustur();
};
