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
};
