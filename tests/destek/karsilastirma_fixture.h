#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <cstdint>
#include <memory>
#include <vector>

// Three scored exams of one school for the comparison reports, made through the program's own
// tables in the open test database (testVeritabaniniAc first) and scored by CevapServis:
// Matematik and Türkçe of 10 questions of 1 point each, wrong-per-correct divisor 4, every key
// answer A. Students 101, 102, 103 in class 9A and 201, 202 in class 9B. Correct/wrong/blank
// in Matematik, then Türkçe:
//            Deneme 1 (10 Feb 2026)   Deneme 2 (10 Mar 2026)   Deneme 3 (10 Apr 2026)
//   101 9A   8/0/2  6/2/2             9/1/0  7/0/3             10/0/0  8/2/0
//   102 9A   6/4/0  5/0/5             absent                   7/3/0   6/0/4
//   103 9A   4/4/2  7/1/2             5/2/3  6/4/0             6/0/4   5/5/0
//   201 9B   8/2/0  4/4/2             7/2/1  5/2/3             8/1/1   7/1/2
//   202 9B   0/5/5  2/0/8             2/2/6  3/3/4             0/10/0  4/0/6 (paper without a class)
// 202's Matematik nets are -1.25 in Deneme 1 and -2.5 in Deneme 3. Deneme 3 was scored, then
// moved to a form of Matematik alone: it keeps its Türkçe results but has no Türkçe key. Later
// variants are added beside this one; it never changes.
struct KarsilastirmaFixture {
    std::shared_ptr<SinavEntity> deneme1;
    std::shared_ptr<SinavEntity> deneme2;
    std::shared_ptr<SinavEntity> deneme3;
    // Out of date order, as a teacher may pick them: Deneme 2, Deneme 1, Deneme 3.
    std::vector<std::shared_ptr<SinavEntity>> sinavlar;
    int64_t okulId = 0;
    int64_t matematikId = 0;
    int64_t turkceId = 0;

    static KarsilastirmaFixture ucSinav();
};
