#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <QString>

#include <cstdint>
#include <memory>

// A scored exam in the open test database (testVeritabaniniAc first), made through the program's
// own tables and scored by CevapServis: the school's six students, Matematik (10 questions of 10
// points) and Türkçe (5 questions of 4 points) on a course-bound form, the exam "Deneme 1" with
// wrong-per-correct divisor 4, its key (every answer A) and one paper per student:
//   9-A 1204 Avşerül Rovaka 5/4/1, 5/0/0    9-A 912 Cavrelk Dimorvu 6/0/4, 4/1/0
//   9-A 305 Dovizrav Ekvürop 8/0/2, 3/2/0   10-A 1010 Elovrut Şuvirağpu 3/6/1, 2/2/1
//   10-A 202 Zuvrep Çorivvot 1/8/1, 0/5/0   no class 707 Övarbun Yıvdıztop 10/0/0, 0/0/5
// (correct/wrong/blank in Matematik, then Türkçe). Later fixtures add variants beside this one.
struct SinavFixture {
    std::shared_ptr<SinavEntity> sinav;
    int64_t okulId = 0;
    int64_t formId = 0;
    int64_t matematikId = 0;
    int64_t turkceId = 0;

    static SinavFixture deneme1();
    // Variant: school "Kalabalık Lise", exam "Deneme 3" (divisor 4) on a form of Matematik,
    // Türkçe (40 questions each) and Fen Bilimleri (20), every key A worth 1 point; one class
    // 11-A of 30 students numbered 2001 to 2030, student i (1 to 30) named "Ad<i> Soyadoğlu":
    // Matematik 10 + i correct, half the rest wrong (rounded down), the others blank; Türkçe
    // 40 - i correct, i / 2 wrong, the others blank; Fen i mod 21 correct, the rest wrong.
    // Matematik is in matematikId, Türkçe in turkceId.
    static SinavFixture ucDersliKalabalik();
};
